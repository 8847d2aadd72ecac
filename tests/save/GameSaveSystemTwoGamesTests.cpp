// Two games on one data folder: the second one says so, in the log and on screen, and plays
// without saving, and its start never disturbs the first one's saves.
// SPDX-License-Identifier: MIT
#include "save/GameSaveSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ErrorText.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "save/GameSaveJson.h"
#include "tests/save/SaveChildProcess.h"
#include "tests/support/TempDataFolder.h"

namespace Tovrin::Core {
namespace {

using testsupport::DrainUntilDone;

class GameSaveSystemTwoGamesTest : public ::testing::Test {
protected:
    GameSaveSystemTwoGamesTest() : mSaves(GameSaveSystem::Instance()) {
        mSaves.ResetForTests();
        mOldSink = engine::PlatformLog::SetSink(
            [this](engine::PlatformLog::Level, std::string_view line) { mLog.emplace_back(line); });
    }
    ~GameSaveSystemTwoGamesTest() override {
        engine::PlatformLog::SetSink(mOldSink);
        mSaves.ResetForTests();
    }

    // Loads from a fresh start; the game must always get a document.
    void Load() {
        mSaves.ResetForTests();
        mShown.clear();
        mSaves.FailureNotice().SetShow([this](SaveFailureNotice::Reason reason) { mShown.push_back(reason); });
        engine::Task<void> load = mSaves.Load();
        ASSERT_TRUE(DrainUntilDone(load));
        ASSERT_FALSE(load.IsFaulted()) << engine::ErrorText(load.Error());
        ASSERT_NE(mSaves.Document(), nullptr);
    }
    std::string SaveError() {
        engine::Task<void> save = mSaves.Save();
        EXPECT_TRUE(DrainUntilDone(save));
        return save.IsFaulted() ? engine::ErrorText(save.Error()) : "";
    }

    testsupport::TempDataFolder mFolder;
    GameSaveSystem& mSaves;
    std::vector<std::string> mLog;
    std::vector<SaveFailureNotice::Reason> mShown; // what the player was told
    engine::PlatformLog::Sink mOldSink;
};

TEST_F(GameSaveSystemTwoGamesTest, SecondGameSaysSoAndPlaysWithoutSaving) {
    Testing::SaveChildProcess first(mFolder.Path().string(), "hold");
    ASSERT_TRUE(first.WaitUntilReady()) << "the first game did not start, status " << first.Status();

    Load();
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("Another running game"), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(mFolder.Path().string()), std::string::npos) << mLog[0];
    // On screen too, at the start and only then.
    EXPECT_EQ(mShown, std::vector<SaveFailureNotice::Reason>{SaveFailureNotice::Reason::OtherGame});
    mSaves.UserSlotData().PlayerGlobalData.UnLockChapter(2); // the game plays on
    EXPECT_NE(SaveError().find("another running game uses the data folder"), std::string::npos);
    EXPECT_NE(SaveError(), "");
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    EXPECT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mLog.size(), 1u);

    // Once the first game has ended, the next start has the folder to itself.
    ASSERT_TRUE(first.Kill());
    mLog.clear();
    Load();
    EXPECT_TRUE(mLog.empty()) << mLog[0];
    EXPECT_EQ(SaveError(), "");
    EXPECT_TRUE(mShown.empty());
    EXPECT_TRUE(engine::Files::Exists(mFolder.SaveFile()));
}

// When the game that held the folder lets go, the one that waited reads the file again before it
// saves: the other game's progress and settings are kept, and of its own only the progress that
// goes further.
TEST_F(GameSaveSystemTwoGamesTest, TheWaitingGameTakesOverWithTheOtherGamesProgress) {
    Testing::SaveChildProcess first(mFolder.Path().string(), "hold");
    ASSERT_TRUE(first.WaitUntilReady()) << "the first game did not start, status " << first.Status();
    Load();
    // Played here, never saved: a setting, the next chapter and a hint.
    mSaves.UserData().UserSettingData.PermitBGM = false;
    mSaves.UserSlotData().PlayerGlobalData.UnLockChapter(1);
    mSaves.UserSlotData().TipData.UnlockLevelTip(0, 2);

    // Still held: the take-over fails and saving stays off.
    engine::Task<void> early = mSaves.TakeOverDataFolder();
    ASSERT_TRUE(DrainUntilDone(early));
    ASSERT_TRUE(early.IsFaulted());
    EXPECT_NE(engine::ErrorText(early.Error()).find("still in use"), std::string::npos)
        << engine::ErrorText(early.Error());
    EXPECT_NE(SaveError(), "");

    // The first game saved a win, then ended.
    GameSaveData theirs;
    UserSlotData& theirSlot = *theirs.UserDataDict.at("Default_UserName")->UserSlotDataDict.at(0);
    theirSlot.PlayerGlobalData.UnlockLevelList() = {3};
    theirSlot.TipData.Test_UnlockLevelAllTip(0, 1);
    engine::Files::WriteAllTextAtomic(mFolder.SaveFile(), GameSaveJson::Write(theirs));
    ASSERT_TRUE(first.Kill());

    engine::Task<void> takeOver = mSaves.TakeOverDataFolder();
    ASSERT_TRUE(DrainUntilDone(takeOver));
    ASSERT_FALSE(takeOver.IsFaulted()) << engine::ErrorText(takeOver.Error());
    const UserSlotData& slot = mSaves.UserSlotData();
    EXPECT_EQ(slot.PlayerGlobalData.UnlockLevelList(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(slot.PlayerGlobalData.UnlockChapterIndex, 1);
    EXPECT_EQ(slot.TipData.GetLevelTipUnlockedNum(0, 1), 20);
    EXPECT_EQ(slot.TipData.GetLevelTipUnlockedNum(0, 2), 0);
    EXPECT_TRUE(mSaves.UserData().UserSettingData.PermitBGM);
    mSaves.UserData().UserSettingData.PermitSound = false;
    EXPECT_EQ(SaveError(), "");
    const auto saved = GameSaveJson::Read(engine::Files::ReadAllText(mFolder.SaveFile()));
    EXPECT_EQ(
        saved->UserDataDict.at("Default_UserName")->UserSlotDataDict.at(0)->PlayerGlobalData.GetChapterUnlockLevel(0),
        3);
    EXPECT_FALSE(saved->UserDataDict.at("Default_UserName")->UserSettingData.PermitSound);
    EXPECT_EQ(mShown.size(), 1u); // told once, at the start
}

TEST_F(GameSaveSystemTwoGamesTest, StartingAgainAndAgainNeverBreaksTheRunningGamesSaves) {
    Testing::SaveChildProcess first(mFolder.Path().string(), "save");
    ASSERT_TRUE(first.WaitUntilReady()) << "the first game did not start, status " << first.Status();
    // Each start looks for temporaries left by crashes while the first game's writes run.
    for (int round = 0; round < 1000 && first.Running(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Load();
    }
    EXPECT_TRUE(first.Running()) << "the first game ended, status " << first.Status()
                                 << " (5: one of its saves failed)";
    EXPECT_TRUE(first.Kill());
}

} // namespace
} // namespace Tovrin::Core
