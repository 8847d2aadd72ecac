// The audio manager starts with the player's saved effect and music switches.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "media/AudioManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/AudioStartup.h"

namespace {

using Tovrin::Core::GameSaveSystem;

// Checks that AudioStartup::Initialize copies the saved switches onto an AudioManager. The fixture
// resets the shared GameSaveSystem around each test and makes a new manager; the parameterised
// test creates game data and sets its switches before the call, while the plain one calls with no
// data created.
struct SavedSwitches {
    bool sound, bgm;
};

class AudioStartupTest : public ::testing::TestWithParam<SavedSwitches> {
protected:
    void SetUp() override {
        GameSaveSystem::Instance().ResetForTests();
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    }
    void TearDown() override { GameSaveSystem::Instance().ResetForTests(); }

    // As a member it is built before SetUp runs, so the engine exists when SetUp creates the game
    // object.
    engine::Engine eng;
    AudioManager* audio = nullptr;
};

TEST_P(AudioStartupTest, TakesBothSwitchesFromTheSave) {
    GameSaveSystem::Instance().CreateNewGameData();
    auto& settings = GameSaveSystem::Instance().UserData().UserSettingData;
    settings.PermitSound = GetParam().sound;
    settings.PermitBGM = GetParam().bgm;
    // Starting from the opposite of each saved value makes the checks fail if Initialize leaves a
    // switch untouched.
    audio->PermitSoundEffect = !GetParam().sound;
    audio->PermitBGM = !GetParam().bgm;
    AudioStartup::Initialize(*audio);
    EXPECT_EQ(audio->PermitSoundEffect, GetParam().sound);
    EXPECT_EQ(audio->PermitBGM, GetParam().bgm);
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, AudioStartupTest,
                         ::testing::Values(SavedSwitches{true, true}, SavedSwitches{false, true},
                                           SavedSwitches{true, false}, SavedSwitches{false, false}));

TEST_F(AudioStartupTest, WithoutSaveDataItIsTheSaveSystemsError) {
    EXPECT_THROW(AudioStartup::Initialize(*audio), std::logic_error);
}

} // namespace
