// The SDL mixer device on the dummy driver: opening and its fallback, one clip per source,
// music looping, unreadable clips logged once, and every game sound decodable.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/SdlAudioDevice.h"
#include "media/DefaultSoundTable.h"
#include "tests/support/CapturedLog.h"

namespace {

using testsupport::CapturedLog;

// Chooses the SDL audio driver for one test and puts the old choice back.
class AudioDriverEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer hold it once the variable is changed. Build this object before the device, so
    // that the device opens under the chosen driver; it is then also destroyed after the device.
    explicit AudioDriverEnv(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) mOld = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // An empty mOld means there was no earlier choice, so the variable is removed rather than set
    // to an empty text.
    ~AudioDriverEnv() {
        if (mOld.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", mOld.c_str(), 1);
    }

private:
    std::string mOld;
};

// The streamed flag fills two neighbouring fields, so a music request sets both and a plain sound
// request sets neither.
engine::AudioPlayRequest Request(std::uint64_t source, const engine::AudioClip& clip, bool streamed = false) {
    return {source, "test", clip, streamed, streamed, 1.0f, 0.0};
}

// The log capture starts before the device is built, because the message comes from opening it.
TEST(SdlAudioDevice, WithoutASoundDeviceFallsBackToTheDummyDriverAndSaysSoOnce) {
    AudioDriverEnv env("no-such-driver");
    CapturedLog log;
    engine::SdlAudioDevice device;
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.Description(), "SDL mixer on dummy");
    // An ASSERT, since the next check indexes the first captured line and must not run when there
    // is none.
    ASSERT_EQ(log.Count("audio:"), 1u);
    EXPECT_NE(log.Lines()[0].text.find("silently"), std::string::npos);
}

// Sources 1 and 2 play side by side, so each step on one can be checked against the other:
// replacing and stopping clips on 1 must leave 2 playing until it is released itself.
TEST(SdlAudioDevice, EachSourcePlaysOneClipAndStops) {
    AudioDriverEnv env("dummy");
    engine::SdlAudioDevice device;
    const auto rows = DefaultSoundTable::Rows();
    device.Play(Request(1, rows[0].Clip));
    device.Play(Request(2, rows[1].Clip));
    EXPECT_TRUE(device.IsPlaying(1));
    EXPECT_TRUE(device.IsPlaying(2));
    device.Play(Request(1, rows[2].Clip)); // cuts off the first clip on the same channel
    EXPECT_TRUE(device.IsPlaying(1));
    device.Stop(1, 0.0);
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_TRUE(device.IsPlaying(2));
    device.ReleaseSource(2, 0.0);
    EXPECT_FALSE(device.IsPlaying(2));
}

TEST(SdlAudioDevice, MusicStreamsUntilStopped) {
    AudioDriverEnv env("dummy");
    engine::SdlAudioDevice device;
    device.Play(Request(7, DefaultSoundTable::ChapterMusic(1), true));
    EXPECT_TRUE(device.IsPlaying(7));
    device.Stop(8, 0.0); // another source leaves the music alone
    EXPECT_TRUE(device.IsPlaying(7));
    device.Stop(7, 0.0);
    EXPECT_FALSE(device.IsPlaying(7));
}

// Three plain plays and one streamed play of the same key must give a single log line, so the
// "once" counts per clip, not per source or way of playing.
TEST(SdlAudioDevice, UnreadableClipPlaysNothingAndIsLoggedOnce) {
    AudioDriverEnv env("dummy");
    engine::SdlAudioDevice device;
    CapturedLog log;
    const engine::AudioClip missing("audio/sfx/no-such-sound.ogg");
    for (int i = 0; i < 3; ++i) device.Play(Request(1, missing));
    device.Play(Request(2, missing, true));
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_FALSE(device.IsPlaying(2));
    EXPECT_EQ(log.Count("no-such-sound.ogg"), 1u);
}

TEST(SdlAudioDevice, EveryGameSoundDecodes) {
    AudioDriverEnv env("dummy");
    engine::SdlAudioDevice device;
    CapturedLog log;
    std::uint64_t source = 1;
    for (const auto& row : DefaultSoundTable::Rows()) {
        SCOPED_TRACE(row.Clip.Key());
        // Each row gets a source number of its own, so a clip still playing from an earlier row
        // cannot make this check pass.
        device.Play(Request(source, row.Clip));
        EXPECT_TRUE(device.IsPlaying(source++));
    }
    for (int chapter = 1; chapter <= DefaultSoundTable::kChapterMusicCount; ++chapter) {
        SCOPED_TRACE(chapter);
        device.Play(Request(100, DefaultSoundTable::ChapterMusic(chapter), true));
        EXPECT_TRUE(device.IsPlaying(100));
    }
    EXPECT_EQ(log.Count("audio:"), 0u);
}

} // namespace
