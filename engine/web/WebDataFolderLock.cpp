// The browser's data folder lock: the page takes its lock for this tab before the game starts
// (web/storage.js), and the lock asks the page whether this tab has it. One tab saves at a time;
// a later tab waits, and the page tells the game when the lock came to it.
// SPDX-License-Identifier: MIT
#include "engine/DataFolderLock.h"

#include <emscripten.h>

namespace engine {
namespace {
// What the page answers: no page lock at all (the game runs without the page), held by this tab,
// or held by another tab of the game.
enum PageLock { kNoPageLock = 0, kHeld = 1, kOtherTab = 2 };

int AskPage() {
    return MAIN_THREAD_EM_ASM_INT({
        var storage = Module["quorbelStorage"];
        return storage ? storage.lockState() : 0;
    });
}

// The lock that waits for another tab to let go (main thread only).
DataFolderLock* gWaiting = nullptr;
} // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder) {
    if (Holds(folder)) return Outcome::Held;
    Release();
    mProblem.clear();
    mFolder = folder;
    if (AskPage() == kOtherTab) {
        gWaiting = this;
        return Outcome::HeldByOtherTab;
    }
    mFd = 0; // held for as long as the page lives: the browser lets go when the tab closes
    return Outcome::Held;
}

void DataFolderLock::Release() {
    if (gWaiting == this) gWaiting = nullptr;
    mFd = -1;
    mFolder.clear();
}

void DataFolderLock::GrantedByPage() {
    DataFolderLock* lock = gWaiting;
    if (!lock) return; // the game has not asked yet: its Acquire will find the lock held
    gWaiting = nullptr;
    lock->mFd = 0;
    std::function<void()> taken = std::move(lock->mTaken);
    lock->mTaken = nullptr;
    if (taken) taken();
}

} // namespace engine

// Called by the page when the lock came to this tab and the stored files are back in the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void quorbel_data_folder_taken_over() { engine::DataFolderLock::GrantedByPage(); }
