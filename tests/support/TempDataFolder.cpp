// A fresh persistent data folder for one test.
// SPDX-License-Identifier: MIT
#include "tests/support/TempDataFolder.h"

#include "engine/DataFolder.h"
#include "engine/MainThreadQueue.h"
#include "engine/ThreadPool.h"

namespace testsupport {

// Points the data folder at a temporary one. Teardown first lets pool work finish, then runs what
// is queued for the main thread, and clears the override last.
TempDataFolder::TempDataFolder() : mFolder("quorbel-save") { engine::DataFolder::SetOverride(mFolder.Path()); }

TempDataFolder::~TempDataFolder() {
    engine::ThreadPool::Shared().WaitIdle();
    engine::MainThreadQueue::Drain();
    engine::DataFolder::ClearOverride();
}

bool DrainUntilDone(const engine::Task<void>& task) {
    // A task may hop between pool and main thread, so each round serves both.
    for (int round = 0; round < 10000 && !task.IsDone(); ++round) {
        engine::MainThreadQueue::Drain();
        if (task.IsDone()) break;
        engine::ThreadPool::Shared().WaitIdle();
    }
    engine::MainThreadQueue::Drain();
    return task.IsDone();
}

} // namespace testsupport
