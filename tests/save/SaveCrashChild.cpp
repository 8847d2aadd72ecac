// The crash test's child: loads the save file, then changes and saves the document in a loop,
// some saves overlapping, until it is killed (or gives up after a bounded number of steps).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_crash_child DATA_FOLDER\n");
        return 2;
    }
    engine::DataFolder::SetOverride(argv[1]);
    GameSaveSystem& saves = GameSaveSystem::Instance();
    engine::Task<void> load = saves.Load();
    RunUntilDone(load);
    if (load.IsFaulted()) return 3;
    const int first = saves.UserData().UserSettingData.Setting1 + 1;

    // Tell the parent the save loop is starting.
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 4;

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
