// The audio manager against the recording device: effects by kind, the shared effect source,
// music started once until stopped, and the two switches.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "media/AudioManager.h"
#include "media/DefaultSoundTable.h"

namespace {

// Drives an AudioManager with two AudioSource components and checks what reached the recording
// device. The fixture gives the manager its rows and sources; Initialize then builds the kind map
// and sets both switches, so it has to come before an effect can sound. Playbacks() holds the
// starts in order, and NowPlaying() gives the clip key a source is sounding, or nothing. The last
// two tests need no manager and check the default table and the keys a clip accepts.
const SEType kAllKinds[] = {SEType::Eliminate, SEType::Selected, SEType::Win, SEType::UI, SEType::Tip, SEType::Fog};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests count playbacks from zero, so they need a recording device without the starts of
        // an earlier test.
        engine::Audio::SetDevice(nullptr);
        auto* root = engine::GameObject::Create("Audio");
        se = engine::GameObject::Create("SE", root)->AddComponent<engine::AudioSource>();
        bgm = engine::GameObject::Create("BGM", root)->AddComponent<engine::AudioSource>();
        audio = root->AddComponent<AudioManager>();
        // Rows alone make no kind playable: they are looked up through the map that Initialize
        // builds, so a test may still replace them before that call.
        audio->sources = DefaultSoundTable::Rows();
        audio->SetAudioSources(se, bgm);
    }
    engine::RecordingAudioDevice& Rec() { return *engine::Audio::Recording(); }

    // Built before SetUp runs, so the objects are created while an engine exists. The fixture
    // never deletes the raw pointers below.
    engine::Engine eng;
    engine::AudioSource* se = nullptr;
    engine::AudioSource* bgm = nullptr;
    AudioManager* audio = nullptr;
    const engine::AudioClip clipA = DefaultSoundTable::ChapterMusic(1);
    const engine::AudioClip clipB = DefaultSoundTable::ChapterMusic(2);
};

TEST_F(AudioManagerTest, RegistersAsInstance) { EXPECT_EQ(AudioManager::Instance(), audio); }

TEST_F(AudioManagerTest, EveryKindSoundsItsOwnClipOnTheEffectSource) {
    audio->Initialize(true, true);
    for (SEType kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        audio->PlaySoundEffect(kind);
        const auto& last = Rec().Playbacks().back();
        EXPECT_EQ(last.source, se->Id());
        EXPECT_FALSE(last.loop);
        // The expected clip comes from the table itself. This relies on one row for each kind,
        // which OneRowPerKindAndMusicForEachChapter checks.
        for (const auto& row : DefaultSoundTable::Rows())
            if (row.Type == kind) {
                EXPECT_EQ(last.clip, row.Clip.Key());
            }
    }
    // Six kinds give six entries: a playback that was cut off stays in the history, and no kind
    // starts twice.
    EXPECT_EQ(Rec().Playbacks().size(), std::size(kAllKinds));
}

TEST_F(AudioManagerTest, EffectsOffPlaysNothingForAnyKind) {
    // Music stays permitted, so the silence comes from the effect switch alone.
    audio->Initialize(false, true);
    for (SEType kind : kAllKinds) audio->PlaySoundEffect(kind);
    EXPECT_TRUE(Rec().Playbacks().empty());
}

TEST_F(AudioManagerTest, NothingSoundsBeforeInitializeOrForAKindWithoutRow) {
    audio->PlaySoundEffect(SEType::Win); // the kind map is still empty
    // Row 3 is the UI row, since the table follows the order of kAllKinds. With it as the only
    // row, Win has no clip even after Initialize.
    audio->sources = {{SEType::UI, DefaultSoundTable::Rows()[3].Clip}};
    audio->Initialize(true, true);
    audio->PlaySoundEffect(SEType::Win);
    EXPECT_TRUE(Rec().Playbacks().empty());
    audio->PlaySoundEffect(SEType::UI);
    EXPECT_EQ(Rec().Playbacks().size(), 1u);
}

TEST_F(AudioManagerTest, NewerEffectCutsOffTheOneStillSounding) {
    audio->Initialize(true, true);
    audio->PlaySoundEffect(SEType::Selected);
    audio->PlaySoundEffect(SEType::Eliminate); // same frame
    const auto& played = Rec().Playbacks();
    ASSERT_EQ(played.size(), 2u);
    ASSERT_TRUE(played[0].stopTime.has_value());
    // Both effects share one source, so the first ends at the very time the second starts, with no
    // overlap.
    EXPECT_EQ(*played[0].stopTime, played[1].startTime);
    EXPECT_EQ(Rec().NowPlaying(se->Id()), "audio/sfx/eliminate.ogg");
}

TEST_F(AudioManagerTest, LaterRowOfTheSameKindWins) {
    // Both rows have the same kind, so the map can hold only one of them. The two clips differ to
    // show which: tip.ogg, the later row.
    audio->sources = {{SEType::Tip, engine::AudioClip("audio/sfx/ui.ogg")}, {SEType::Tip, engine::AudioClip("audio/sfx/tip.ogg")}};
    audio->Initialize(true, true);
    audio->PlaySoundEffect(SEType::Tip);
    EXPECT_EQ(Rec().NowPlaying(se->Id()), "audio/sfx/tip.ogg");
}

TEST_F(AudioManagerTest, MusicStartsOnceAndKeepsPlayingUntilStopped) {
    audio->Initialize(true, true);
    audio->PlayBGM(clipA);
    // A frame passes in between, so the second call is refused because music plays, not merely
    // because it comes in the same frame.
    eng.Step();
    audio->PlayBGM(clipB); // ignored: music already plays
    EXPECT_EQ(Rec().NowPlaying(bgm->Id()), clipA.Key());
    EXPECT_EQ(Rec().Playbacks().size(), 1u);

    // Stopping clears the playing state, and that is what lets the next PlayBGM start clipB.
    audio->StopBGM();
    EXPECT_FALSE(audio->IsBGMPlaying());
    EXPECT_FALSE(Rec().NowPlaying(bgm->Id()).has_value());
    audio->PlayBGM(clipB);
    const auto& last = Rec().Playbacks().back();
    EXPECT_EQ(last.clip, clipB.Key());
    EXPECT_TRUE(last.loop);
    EXPECT_EQ(last.source, bgm->Id());
    EXPECT_TRUE(bgm->streamed);
}

TEST_F(AudioManagerTest, AbsentClipOrMusicOffStartsNothing) {
    audio->Initialize(true, true);
    audio->PlayBGM(engine::AudioClip());
    // The absent clip must not set the playing state: PlayBGM ignores calls while it is set, so
    // the start at the end of this test would be blocked.
    EXPECT_FALSE(audio->IsBGMPlaying());
    // The switch is read at each PlayBGM call, so changing the field takes effect without another
    // Initialize.
    audio->PermitBGM = false;
    audio->PlayBGM(clipA);
    EXPECT_FALSE(audio->IsBGMPlaying());
    EXPECT_TRUE(Rec().Playbacks().empty());
    audio->StopBGM(); // stopping silence is harmless
    // Switched on again while a level plays: the chapter's music restarts from its beginning.
    audio->PermitBGM = true;
    audio->PlayBGM(clipA);
    EXPECT_EQ(Rec().NowPlaying(bgm->Id()), clipA.Key());
}

// One pair of arguments for Initialize, in the same order.
struct Switches {
    bool sound, bgm;
};

class AudioManagerSwitches : public AudioManagerTest, public ::testing::WithParamInterface<Switches> {};

TEST_P(AudioManagerSwitches, InitializeTakesBothSwitches) {
    audio->PermitSoundEffect = !GetParam().sound; // overwritten, whatever they were
    audio->PermitBGM = !GetParam().bgm;
    audio->Initialize(GetParam().sound, GetParam().bgm);
    EXPECT_EQ(audio->PermitSoundEffect, GetParam().sound);
    EXPECT_EQ(audio->PermitBGM, GetParam().bgm);
    audio->PlaySoundEffect(SEType::UI);
    audio->PlayBGM(clipA);
    // Each switch silences only its own source: {false, true} expects nothing on se and clipA on
    // bgm.
    EXPECT_EQ(Rec().NowPlaying(se->Id()).has_value(), GetParam().sound);
    EXPECT_EQ(Rec().NowPlaying(bgm->Id()).has_value(), GetParam().bgm);
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, AudioManagerSwitches,
                         ::testing::Values(Switches{true, true}, Switches{false, true},
                                           Switches{true, false}, Switches{false, false}));

TEST_F(AudioManagerTest, InitializeForgetsMusicStateAndMakesTheMusicLoop) {
    // Turned off so that the loop check below can only pass if Initialize turns it on.
    bgm->loop = false;
    audio->Initialize(true, true);
    audio->PlayBGM(clipA);
    audio->Initialize(true, true); // music state cleared: the next call starts music again
    EXPECT_TRUE(bgm->loop);
    EXPECT_FALSE(audio->IsBGMPlaying());
    // clipB takes over the source although StopBGM was never called for clipA.
    audio->PlayBGM(clipB);
    EXPECT_EQ(Rec().NowPlaying(bgm->Id()), clipB.Key());
}

TEST(DefaultSoundTable, OneRowPerKindAndMusicForEachChapter) {
    const auto rows = DefaultSoundTable::Rows();
    ASSERT_EQ(rows.size(), std::size(kAllKinds));
    // Compares the order too, which the row picked by index in an earlier test depends on.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Type, kAllKinds[i]);
    EXPECT_EQ(DefaultSoundTable::ChapterMusic(6).Key(), "audio/music/chapter6.ogg");
    // Chapters count from 1 to kChapterMusicCount; the numbers just outside either end throw
    // instead of giving an absent clip.
    EXPECT_THROW(DefaultSoundTable::ChapterMusic(0), std::out_of_range);
    EXPECT_THROW(DefaultSoundTable::ChapterMusic(DefaultSoundTable::kChapterMusicCount + 1), std::out_of_range);
}

TEST(AudioClip, RefusesKeysOutsideTheAssets) {
    // A step to the parent folder, an absolute path and an empty path segment. The constructor
    // throws, so no clip with such a key comes to exist.
    for (const char* key : {"../secret.ogg", "/etc/passwd", "audio//x.ogg"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(engine::AudioClip{key}, std::invalid_argument);
    }
    EXPECT_FALSE(engine::AudioClip().IsPresent());
}

} // namespace
