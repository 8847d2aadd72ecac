// A fresh persistent data folder for one test.
#include "tests/save/TempDataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/DataFolder.h"
#include "engine/MainThreadQueue.h"
#include "engine/ThreadPool.h"

namespace Tovrin::Core::Testing {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorbel-save-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the string holds the real folder
    // name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    mPath = pattern;
    engine::DataFolder::SetOverride(mPath);
}

TempDataFolder::~TempDataFolder() {
    // Background work ends first, then its queued completions run, and only then do the override
    // and the folder go. Otherwise a late save could lose its folder midway.
    engine::ThreadPool::Shared().WaitIdle();
    engine::MainThreadQueue::Drain();
    engine::DataFolder::ClearOverride();
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

bool DrainUntilDone(const engine::Task<void>& task) {
    for (int round = 0; round < 10000 && !task.IsDone(); ++round) {
        engine::MainThreadQueue::Drain();
        if (task.IsDone()) break;
        engine::ThreadPool::Shared().WaitIdle();
    }
    // Runs callbacks that were queued as the task finished.
    engine::MainThreadQueue::Drain();
    return task.IsDone();
}

} // namespace Tovrin::Core::Testing
