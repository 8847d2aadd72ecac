// The play scene's level run sounds its moves through the audio manager, for as long as the run
// lives, and a run beside it that does not drive the player sounds nothing.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/BoardAssetReader.h"
#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "media/AudioManager.h"
#include "media/DefaultSoundTable.h"
#include "scenes/BoardOpener.h"
#include "scenes/CellTemplate.h"
#include "scenes/LevelRunAudio.h"

namespace {

// Expected clips come from the same default table that SetUp hands the manager, so a changed clip
// key needs no edit here. The first row of the kind wins, and a kind without a row gives an empty
// string.
std::string ClipOf(SEType kind) {
    for (const SoundEffect& row : DefaultSoundTable::Rows())
        if (row.Type == kind) return row.Clip.Key();
    return {};
}

class LevelRunAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::SetDevice(nullptr);
        engine::GameObject* root = engine::GameObject::Create("AudioManager");
        engine::GameObject::DontDestroyOnLoad(root); // outlives the play scene's load
        audioRoot = root;
        se = engine::GameObject::Create("SE", root)->AddComponent<engine::AudioSource>();
        auto* bgm = engine::GameObject::Create("BGM", root)->AddComponent<engine::AudioSource>();
        auto* audio = root->AddComponent<AudioManager>();
        audio->sources = DefaultSoundTable::Rows();
        audio->SetAudioSources(se, bgm);
        audio->Initialize(true, true);
        // two_pieces: the piece at (0, 1) jumps over (1, 1) to (2, 1).
        run = &BoardOpener::Open(engine, BoardAssetReader::LoadGridGraph("boards/examples/two_pieces.json"));
        engine.Step();
    }
    void TearDown() override {
        // The root was kept from being destroyed on load, so it has to be removed by hand. A test
        // may already have destroyed it, and then the reference gives null and nothing is
        // destroyed twice.
        if (engine::GameObject* root = audioRoot.Get()) engine::Object::Destroy(root);
        engine.Step();
    }

    // The position must be a node of that run's board, since at() throws for a missing key. The
    // tap is only queued; the two frames are what deliver it.
    void Tap(LevelRunManager& rRun, NodePosition position) {
        engine.GetInput().QueueTapObject(&rRun.GridNodePosDict().at(position)->gameObject());
        engine.RunFrames(2);
    }
    const std::vector<engine::RecordingAudioDevice::Playback>& Played() { return engine::Audio::Recording()->Playbacks(); }

    engine::Engine engine;
    engine::Ref<engine::GameObject> audioRoot;
    engine::AudioSource* se = nullptr;
    LevelRunManager* run = nullptr;
};

TEST_F(LevelRunAudioTest, ThePlayersMovesSoundTheirEffectsAndARunBesideItStaysSilent) {
    // A second run with the same wiring that does not drive the player.
    engine::GameObject* root = engine::GameObject::Create("SecondRun");
    auto* second = root->AddComponent<LevelRunManager>();
    second->GridParent = engine::GameObject::Create("GridParent", root);
    second->CellTemplate = CellTemplate::Make(nullptr);
    second->DrivesPlayer = false;
    // Wired just like the played run, so its silence can only come from DrivesPlayer being false.
    LevelRunAudio::Attach(*second);
    second->LoadGridGraph(*run->GetGridGraph());
    engine.Step();
    Tap(*second, {0, 1});
    Tap(*second, {2, 1});
    ASSERT_TRUE(engine.RunUntil([&] { return !second->Busy; }, 120));
    // One piece left proves that the second run really made its jump. Without this check, taps
    // that missed would also leave the playback list empty.
    EXPECT_EQ(second->RemainingCount(), 1u);
    EXPECT_TRUE(Played().empty());

    Tap(*run, {0, 1});
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played().back().clip, ClipOf(SEType::Selected));
    EXPECT_EQ(Played().back().source, se->Id());
    Tap(*run, {2, 1});
    // The list keeps growing: one playback from the selection plus one from the jump makes two, so
    // neither tap may sound twice.
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played().back().clip, ClipOf(SEType::Eliminate));
}

TEST_F(LevelRunAudioTest, TheWiringOutlivesTheAudioManagerAndLeavesWithTheRun) {
    // The starting count makes the empty hook at the end meaningful: the handler was there and
    // left with its component.
    ASSERT_EQ(run->SoundHook.Count(), 1u);
    engine::Object::Destroy(audioRoot.Get());
    engine.Step();
    Tap(*run, {0, 1}); // no audio manager: the request goes nowhere
    EXPECT_TRUE(Played().empty());

    LevelRunAudio* wiring = run->gameObject().GetComponent<LevelRunAudio>();
    ASSERT_NE(wiring, nullptr);
    engine::Object::Destroy(wiring);
    engine.Step();
    EXPECT_TRUE(run->SoundHook.Empty());
}

} // namespace
