// Kills a saving child process at random moments: the save file must always hold a whole
// document that was saved, never a torn one.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/Files.h"
#include "save/GameSaveJson.h"
#include "tests/save/SaveChildProcess.h"
#include "tests/save/SaveCrashSteps.h"
#include "tests/support/TempDataFolder.h"

namespace Tovrin::Core {
namespace {

// The document after steps 1..k from a new game, as the file would hold it.
std::string DocumentOfStep(int k) {
    GameSaveData d;
    d.UserDataDict.at("Default_UserName")->UserSlotDataDict.at(0)->PlayerGlobalData.UnlockLevelList().push_back(0);
    for (int i = 1; i <= k; ++i) Testing::ApplySaveCrashStep(d, i);
    return GameSaveJson::Write(d);
}

TEST(GameSaveSystemCrashTest, KilledWhileSavingTheFileIsAlwaysAWholeSavedDocument) {
    testsupport::TempDataFolder folder;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    int lastStep = 0;
    int kills = 0;

    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Testing::SaveChildProcess child(folder.Path().string(), "save");
        ASSERT_TRUE(child.Started()) << "cannot start " << SAVE_CRASH_CHILD;
        // Wait (boundedly) for the child to reach its save loop.
        const bool started = child.WaitUntilReady();
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        if (child.Kill()) ++kills;
        ASSERT_TRUE(started) << "the child ended before its save loop, status " << child.Status();

        // Only whole documents: a torn file would have been moved aside by the child's Load.
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            ASSERT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
        if (!engine::Files::Exists(folder.SaveFile())) {
            ASSERT_EQ(lastStep, 0) << "the save file vanished";
            continue;
        }
        const std::string text = engine::Files::ReadAllText(folder.SaveFile());
        std::shared_ptr<GameSaveData> loaded;
        ASSERT_NO_THROW(loaded = GameSaveJson::Read(text)) << text.substr(0, 200);
        const int step = loaded->UserDataDict.at("Default_UserName")->UserSettingData.Setting1;
        ASSERT_GE(step, lastStep) << "an older document replaced a newer one";
        ASSERT_EQ(text, DocumentOfStep(step));
        lastStep = step;
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(lastStep, 0) << "no save reached the file";
}

} // namespace
} // namespace Tovrin::Core
