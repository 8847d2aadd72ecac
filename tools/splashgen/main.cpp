// quorbel-splashgen: renders the splash animation headless and encodes it as the splash clip.
// The output is the same bytes on every run, so the committed clip can be checked against it.
// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/HeadlessBackend.h"
#include "engine/render/Screen.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoScreen.h"
#include "tools/splashgen/SplashAnimation.h"
#include "tools/splashgen/TheoraOggWriter.h"

namespace {
// Renders the splash animation frame by frame and writes it as a video clip. main reads the
// options, builds the scene in a headless engine, then poses each frame, captures it and hands the
// picture to the writer; the clip reaches the disk only after the last frame. With --show, a
// second engine then plays the written file and saves one screen. The exit code is 1 when
// rendering, encoding or playback throws and 2 for wrong usage.
constexpr int kQuality = 48;
constexpr std::uint32_t kStreamSerial = 0x51524231; // fixed, so runs are repeatable

void Usage() {
    std::puts(
        "usage: quorbel-splashgen OUTPUT.ogv [--png FRAME FILE.png] [--frames DIR] [--show SECONDS FILE.png]\n"
        "  Renders the splash animation and writes it as a Theora clip. --png also writes one\n"
        "  rendered frame (0-based) as a picture, --frames every frame as DIR/frame-NN.png (the\n"
        "  browser page's animated splash is made from them); --show plays the written clip\n"
        "  through the engine's video player and writes the screen SECONDS into it.");
}
// What the player shows of the written clip at a moment, on a screen of the clip's size.
void ShowDecoded(const std::filesystem::path& clipFile, double seconds, const std::filesystem::path& png) {
    engine::Engine engine;
    // A reference cast throws std::bad_cast if the backend is of another kind, which main's
    // handler reports.
    auto& headless = dynamic_cast<engine::HeadlessBackend&>(engine.Backend());
    using A = splashgen::SplashAnimation;
    engine::Screen::SetSize(A::kWidth, A::kHeight);
    engine::VideoPlayer* player = engine::VideoScreen::Create("Splash");
    player->SetClip(engine::VideoClip::FromBytes(clipFile.filename().string(), engine::Files::ReadAllText(clipFile)));
    engine.Step();
    player->Play();
    // Adding 0.5 rounds to the nearest whole step: with a step of 0.02 s, 0.5 s gives 25 frames.
    engine.RunFrames(static_cast<int>(seconds / headless.Step() + 0.5));
    headless.SaveScreenshot(engine, png);
    engine::Screen::Reset();
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        Usage();
        return argc < 2 ? 2 : 0;
    }
    std::filesystem::path output = argv[1];
    // -1 matches no frame index, so without --png no single picture is saved.
    int pngFrame = -1;
    std::filesystem::path png;
    std::filesystem::path framesDir;
    double showSeconds = -1.0;
    std::filesystem::path show;
    for (int i = 2; i < argc; ++i) {
        // Both operands must be present; otherwise the option falls through to the unknown
        // argument branch.
        if (std::strcmp(argv[i], "--png") == 0 && i + 2 < argc) {
            pngFrame = std::stoi(argv[i + 1]);
            png = argv[i + 2];
            i += 2;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            framesDir = argv[++i];
        } else if (std::strcmp(argv[i], "--show") == 0 && i + 2 < argc) {
            showSeconds = std::stod(argv[i + 1]);
            show = argv[i + 2];
            i += 2;
        } else {
            std::fprintf(stderr, "quorbel-splashgen: unknown argument %s\n", argv[i]);
            Usage();
            return 2;
        }
    }
    try {
        engine::Engine engine;
        auto& headless = dynamic_cast<engine::HeadlessBackend&>(engine.Backend());
        // Needs the engine above to exist, and sets the screen to the size the writer expects of
        // each captured frame.
        splashgen::SplashAnimation animation;
        engine.Step();
        using A = splashgen::SplashAnimation;
        splashgen::TheoraOggWriter writer(A::kWidth, A::kHeight, A::kFramesPerSecond, kQuality, kStreamSerial);
        for (int f = 0; f < A::kFrameCount; ++f) {
            // The time comes from the frame index rather than a running sum, so no rounding error
            // builds up: frame 45 is at 1.5 s.
            animation.Pose(static_cast<double>(f) / A::kFramesPerSecond);
            if (f == pngFrame) headless.SaveScreenshot(engine, png);
            if (!framesDir.empty()) {
                char name[32];
                // Two digits cover frames 0 to 59 and keep the names in order when sorted: frame 7
                // is frame-07.png.
                std::snprintf(name, sizeof name, "frame-%02d.png", f);
                if (f == 0) std::filesystem::create_directories(framesDir);
                headless.SaveScreenshot(engine, framesDir / name);
            }
            writer.AddFrame(headless.Capture(engine));
        }
        // Finish runs before the write begins, so if it throws, the output file is not touched.
        engine::Files::WriteAllTextAtomic(output, writer.Finish());
        engine::Screen::Reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel-splashgen: %s\n", e.what());
        return 1;
    }
    // The first engine ended with the try block above, so the one in ShowDecoded runs alone.
    if (show.empty()) return 0;
    try {
        ShowDecoded(output, showSeconds, show);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel-splashgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
