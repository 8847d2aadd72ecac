// An advisory lock on the data folder, so that two running games never write one save file.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Holds an exclusive flock on "quorbel.lock" in the folder until Release or destruction (for
// the game: the whole run). The lock is tied to its own open file, so two holders in one
// process exclude each other just as two processes do, and the operating system lets go of
// it when the process ends, however it ends. The lock file itself is left in place: removing
// it could let a third game lock a new file while the second still holds the old one.
// In the browser the lock is the page's: one tab of the game holds it, and a later tab waits
// for it and gets it when the first one closes (engine/web/WebDataFolderLock.cpp).
class DataFolderLock {
public:
    enum class Outcome {
        Held,           // this object holds the lock now
        HeldByOther,    // another holder (another running game) has it
        HeldByOtherTab, // in the browser: another tab of the game has it; this one may get it later
        Unavailable,    // the lock file cannot be made or locked here; see Problem()
    };

    static constexpr const char* kFileName = "quorbel.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting. A lock held on another folder is let go first.
    Outcome Acquire(const std::filesystem::path& folder);
    void Release();

    bool Holds(const std::filesystem::path& folder) const { return mFd >= 0 && mFolder == folder; }
    // Why the last Acquire returned Unavailable.
    const std::string& Problem() const { return mProblem; }
    // Called once on the main thread when the lock, held by another tab at Acquire, comes to
    // this object after all (the other tab closed, and the stored files were read back into the
    // folder first); Holds is true from then on. Only the browser's lock waits like this.
    void WhenHeldLater(std::function<void()> taken) { mTaken = std::move(taken); }
    // The browser's page calls this when its lock came to this tab.
    static void GrantedByPage();

private:
    int mFd = -1;
    std::filesystem::path mFolder;
    std::string mProblem;
    std::function<void()> mTaken;
};

} // namespace engine
