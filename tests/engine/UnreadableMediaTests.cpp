// Pictures, sounds and the video clip whose file is no readable regular file of sane size: each
// costs only itself (a placeholder, silence, no clip) with one log line naming the file and the
// reason, and nothing waits on a FIFO or reads a device or a huge file.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssetRoot.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CapturedLog;

// What takes the place of the file.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;
};

const BadFile kBadFiles[] = {
    {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
    {"folder", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
    // Sparse: takes no room on disk, but would take 4 GiB (and twice that in SDL) if read.
    {"huge",
     [](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::resize_file(p, std::uintmax_t{4} << 30);
     },
     "larger than " + std::to_string(engine::Files::kMaxReadBytes) + " bytes"},
    {"device link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "leads outside the assets folder"},
};

// One kind of media file: how the game opens it, and whether it then went without.
struct Media {
    const char* name;
    const char* key;
    // Opens the file as the game does; true when it came out as the stand-in (placeholder,
    // silence, no clip).
    std::function<bool(const char* key)> open;
};

engine::AudioPlayRequest Request(const char* key, bool streamed) {
    return {1, "test", engine::AudioClip(key), streamed, streamed, 1.0f, 0.0};
}

bool PlaysNothing(const char* key, bool streamed) {
    engine::SdlAudioDevice device;
    for (int i = 0; i < 2; ++i) device.Play(Request(key, streamed)); // the second is not logged again
    return !device.IsPlaying(1);
}

const Media kMedia[] = {
    {"picture", "sprites/cells/piece.svg",
     [](const char* key) {
         auto sprite = engine::Sprite::Load(key, 0.0f, 128);
         // A placeholder sized as the picture would be, shared with the next load of the key.
         return sprite && sprite->IsPlaceholder() && sprite->PixelWidth() == 128 && sprite->PixelHeight() == 128 &&
                sprite->Pixels().width == 128 && engine::Sprite::Load(key, 0.0f, 128) == sprite;
     }},
    {"png picture", "sprites/chapters/photo.png",
     [](const char* key) { return engine::Sprite::Load(key)->IsPlaceholder(); }},
    {"sound", "audio/sfx/win.ogg", [](const char* key) { return PlaysNothing(key, false); }},
    {"music", "audio/music/chapter1.ogg", [](const char* key) { return PlaysNothing(key, true); }},
    {"clip", "video/splash.ogv",
     [](const char* key) {
         engine::Engine engine;
         auto* player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
         player->SetClip(std::string(key));
         engine.Step();
         player->Play();
         const bool none = !player->IsPlaying() && player->ClipLength() == 0.0;
         engine::Object::Destroy(&player->gameObject());
         engine.Step();
         return none;
     }},
};

TEST(UnreadableMedia, EachBadFileCostsOnlyItselfWithOneLineNamingTheFileAndWhy) {
    for (const Media& media : kMedia) {
        for (const BadFile& bad : kBadFiles) {
            SCOPED_TRACE(std::string(media.name) + " as a " + bad.name);
            testsupport::TempAssetRoot root;
            const fs::path file = root.Path() / media.key;
            fs::create_directories(file.parent_path());
            bad.make(file);
            CapturedLog log;
            EXPECT_TRUE(media.open(media.key));
            ASSERT_EQ(log.Count(media.key), 1u);
            EXPECT_EQ(log.Count(bad.reason), 1u) << log.Lines().back().text;
        }
    }
}

} // namespace
