// The splash generator: frames it encodes come back from the engine's decoder cropped to the
// picture and in their colours, and its output is the committed splash clip, byte for byte.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/render/PixelBuffer.h"
#include "engine/video/TheoraDecoder.h"
#include "engine/video/VideoClip.h"
#include "tools/splashgen/TheoraOggWriter.h"

using engine::PixelBuffer;
using engine::Rgba8;
using engine::TheoraDecoder;

namespace {
// Four flat quadrants split at (splitX, splitY), colours from the top left, clockwise.
PixelBuffer Quadrants(int w, int h, int splitX, int splitY, const Rgba8 (&c)[4]) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8& q = y < splitY ? (x < splitX ? c[0] : c[1]) : (x < splitX ? c[3] : c[2]);
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            px[0] = q.r;
            px[1] = q.g;
            px[2] = q.b;
            px[3] = 255;
        }
    return p;
}

::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tolerance = 20) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance &&
        got.a == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << " vs "
                                         << int(want.r) << "," << int(want.g) << "," << int(want.b);
}
} // namespace

// 70 x 38 is coded as 80 x 48 with the picture 4 pixels in from the left and the top: a decoder
// that ignored the offset, or turned the rows over, would put the splits elsewhere.
TEST(SplashgenTest, EncodedFramesDecodeCroppedAndInTheirColours) {
    const Rgba8 first[4] = {{220, 40, 40, 255}, {40, 200, 60, 255}, {40, 60, 220, 255}, {230, 220, 60, 255}};
    const Rgba8 second[4] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}, {240, 140, 20, 255}};
    splashgen::TheoraOggWriter writer(70, 38, 24, 63, 7);
    writer.AddFrame(Quadrants(70, 38, 36, 20, first));
    writer.AddFrame(Quadrants(70, 38, 36, 20, second));
    const std::string bytes = writer.Finish();

    const TheoraDecoder::Info info = TheoraDecoder::Probe(bytes);
    EXPECT_EQ(info.width, 70);
    EXPECT_EQ(info.height, 38);
    EXPECT_DOUBLE_EQ(info.frameRate, 24.0);
    EXPECT_EQ(info.frameCount, 2);

    TheoraDecoder decoder(bytes);
    PixelBuffer out;
    for (const auto* colours : {&first, &second}) {
        ASSERT_TRUE(decoder.DecodeNext());
        decoder.ConvertTo(out);
        ASSERT_EQ(out.width, 70);
        ASSERT_EQ(out.height, 38);
        // Two pixels either side of each split, and the picture's corners.
        struct Probe {
            int x, y, quadrant;
        };
        for (Probe p : {Probe{33, 17, 0}, Probe{38, 17, 1}, Probe{38, 22, 2}, Probe{33, 22, 3}, Probe{0, 0, 0},
                        Probe{69, 0, 1}, Probe{69, 37, 2}, Probe{0, 37, 3}}) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_TRUE(Near(out.At(p.x, p.y), (*colours)[p.quadrant]));
        }
    }
    EXPECT_FALSE(decoder.DecodeNext());
    EXPECT_EQ(decoder.FramesDecoded(), 2);
}

TEST(SplashgenTest, OutputIsTheCommittedSplashClip) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("quorbel-splash-" + std::to_string(::getpid()) + ".ogv");
    const std::string command = std::string("\"") + QUORBEL_SPLASHGEN_EXE + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string made = engine::Files::ReadAllText(out);
    std::filesystem::remove(out);
    const std::string committed =
        engine::Files::ReadAllText(std::filesystem::path(QUORBEL_SOURCE_ASSET_DIR) / "video/splash.ogv");
    EXPECT_LT(committed.size(), 300u * 1024u);
    EXPECT_TRUE(made == committed) << "assets/video/splash.ogv is not what tools/splashgen makes now (" << made.size()
                                   << " against " << committed.size() << " bytes): remake it, see assets/video/README.md";
    // And it is a clip the engine reads.
    EXPECT_EQ(engine::VideoClip::FromBytes("video/splash.ogv", made)->FrameCount(), 60);
}
