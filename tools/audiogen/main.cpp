// quorbel-audiogen OUTDIR: writes OUTDIR/sfx/<kind>.ogg and OUTDIR/music/chapter<n>.ogg.
// SPDX-License-Identifier: MIT
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/audiogen/ChapterComposer.h"
#include "tools/audiogen/OggVorbisWriter.h"
#include "tools/audiogen/SoundDesigns.h"
#include "tools/audiogen/Synth.h"

// Makes the two output folders, then synthesises and encodes the effects followed by the chapter
// tracks, printing each path and length once written. One serial counter runs through both loops,
// so the order of the two lists decides each file's stream serial, and inserting an entry changes
// the bytes of those after it. The first exception ends the run and leaves the files already
// written in place.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: quorbel-audiogen OUTDIR   (the game's is assets/audio)\n");
        // Asking for help is a success; a wrong number of arguments exits with 2, apart from the 1
        // of a failed run.
        return argc == 2 ? 0 : 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out / "sfx");
        std::filesystem::create_directories(out / "music");
        std::uint32_t serial = 1;
        for (const auto& e : audiogen::SoundDesigns::All()) {
            const auto path = out / "sfx" / (e.name + ".ogg");
            audiogen::OggVorbisWriter::Write(path, e.samples, audiogen::kSampleRate, 0.3f, serial++);
            std::printf("%s  %.2f s\n", path.string().c_str(), static_cast<double>(e.samples.size()) / audiogen::kSampleRate);
        }
        int chapter = 1;
        for (const auto& style : audiogen::ChapterComposer::Chapters()) {
            const auto samples = audiogen::ChapterComposer::Compose(style);
            const auto path = out / "music" / ("chapter" + std::to_string(chapter++) + ".ogg");
            audiogen::OggVorbisWriter::Write(path, samples, audiogen::kSampleRate, 0.0f, serial++);
            std::printf("%s  %.2f s\n", path.string().c_str(), static_cast<double>(samples.size()) / audiogen::kSampleRate);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel-audiogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
