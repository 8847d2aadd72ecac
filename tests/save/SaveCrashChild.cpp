// The save tests' child, another game on the data folder: loads the save file, then either
// changes and saves the document in a loop, some saves overlapping, until it is killed (or
// gives up after a bounded number of steps), or holds the folder until it is killed.
// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/DataFolder.h"
#include "engine/MainThreadQueue.h"
#include "engine/ThreadPool.h"
#include "save/GameSaveSystem.h"
#include "tests/save/SaveCrashSteps.h"

namespace {

void RunUntilDone(const engine::Task<void>& task) {
    while (!task.IsDone()) {
        engine::MainThreadQueue::Drain();
        if (!task.IsDone()) engine::ThreadPool::Shared().WaitIdle();
    }
    engine::MainThreadQueue::Drain();
}

} // namespace

int main(int argc, char** argv) {
    using Tovrin::Core::GameSaveSystem;
    const std::string mode = argc == 3 ? argv[2] : "save";
    if ((argc != 2 && argc != 3) || (mode != "save" && mode != "hold")) {
        std::fprintf(stderr, "usage: save_crash_child DATA_FOLDER [save|hold]\n");
        return 2;
    }
    engine::DataFolder::SetOverride(argv[1]);
    GameSaveSystem& saves = GameSaveSystem::Instance();
    engine::Task<void> load = saves.Load();
    RunUntilDone(load);
    if (load.IsFaulted()) return 3;
    const int first = saves.UserData().UserSettingData.Setting1 + 1;

    // Tell the parent the save loop is starting (or the folder is held).
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 4;
    if (mode == "hold") {
        for (;;) ::pause();
    }

    for (int k = first; k < first + 20000; ++k) {
        Tovrin::Core::Testing::ApplySaveCrashStep(*saves.Document(), k);
        engine::Task<void> save = saves.Save();
        engine::MainThreadQueue::Drain();
        // Every third save is waited for; the others overlap the writes still running.
        if (k % 3 == 0) {
            RunUntilDone(save);
            if (save.IsFaulted()) return 5;
        }
    }
    return 0;
}
