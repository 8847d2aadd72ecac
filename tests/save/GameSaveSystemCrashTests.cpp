// Kills a saving child process at random moments: the save file must always hold a whole
// document that was saved, never a torn one.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/Files.h"
#include "save/GameSaveJson.h"
#include "tests/save/SaveCrashSteps.h"
#include "tests/support/TempDataFolder.h"

extern char** environ;

namespace Tovrin::Core {
namespace {

// Starts the child with its stdout on a pipe; returns its pid and the pipe's reading end.
std::pair<pid_t, int> SpawnChild(const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = SAVE_CRASH_CHILD;
    char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    return {pid, fds[0]};
}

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
        auto [pid, out] = SpawnChild(folder.Path().string());
        ASSERT_GT(pid, 0) << "cannot start " << SAVE_CRASH_CHILD;
        // Wait (boundedly) for the child to reach its save loop.
        pollfd readable{out, POLLIN, 0};
        char ready = 0;
        const bool started = ::poll(&readable, 1, 10000) == 1 && ::read(out, &ready, 1) == 1;
        ::close(out);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        if (::kill(pid, SIGKILL) == 0) ++kills;
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(started) << "the child ended before its save loop, status " << status;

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
