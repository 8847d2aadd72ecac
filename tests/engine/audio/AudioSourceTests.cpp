// A source whose clip is still on its way (the browser's later files): it waits, then plays what
// was asked last, and a stop or another clip meanwhile is honoured.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"

namespace {

class ArrivingClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::SetDevice(nullptr);
        source = engine::GameObject::Create("BGM")->AddComponent<engine::AudioSource>();
        source->streamed = true;
        source->loop = true;
        Headless().SetArrivingFiles({late.Key()});
        eng.Step();
    }
    engine::HeadlessBackend& Headless() { return dynamic_cast<engine::HeadlessBackend&>(eng.Backend()); }
    engine::RecordingAudioDevice& Rec() { return *engine::Audio::Recording(); }

    engine::Engine eng;
    engine::AudioSource* source = nullptr;
    const engine::AudioClip here{"audio/music/chapter1.ogg"};
    const engine::AudioClip late{"audio/music/chapter2.ogg"};
};

TEST_F(ArrivingClipTest, PlaysOnceTheFileHasArrived) {
    source->clip = here;
    source->Play();
    source->clip = late;
    source->Play();
    // The clip before stops at once; the late one waits and counts as playing.
    EXPECT_FALSE(Rec().NowPlaying(source->Id()).has_value());
    EXPECT_TRUE(source->IsPlaying());
    eng.RunFrames(3);
    EXPECT_FALSE(Rec().NowPlaying(source->Id()).has_value());

    Headless().FileArrived(late.Key());
    eng.RunFrames(2);
    EXPECT_EQ(Rec().NowPlaying(source->Id()), late.Key());
    EXPECT_TRUE(Rec().Playbacks().back().loop);
}

TEST_F(ArrivingClipTest, StopOrAnotherClipWhileWaitingWins) {
    source->clip = late;
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    Headless().FileArrived(late.Key());
    eng.RunFrames(2);
    EXPECT_FALSE(Rec().NowPlaying(source->Id()).has_value());

    Headless().SetArrivingFiles({late.Key()});
    source->Play();
    source->clip = here;
    source->Play(); // a clip that is there plays now, and the wait ends
    Headless().FileArrived(late.Key());
    eng.RunFrames(2);
    EXPECT_EQ(Rec().NowPlaying(source->Id()), here.Key());
    EXPECT_EQ(Rec().Playbacks().size(), 1u); // the late clip never sounded
}

} // namespace
