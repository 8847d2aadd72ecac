// Test helper: runs the save test's child program (another game on the same data folder).
// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>

namespace Tovrin::Core::Testing {

class SaveChildProcess {
public:
    // What the child does after loading: "save" changes and saves in a loop, "hold" keeps
    // the data folder (and its lock) until it is killed.
    SaveChildProcess(const std::string& folder, const std::string& mode);
    // Kills the child if it is still running.
    ~SaveChildProcess();
    SaveChildProcess(const SaveChildProcess&) = delete;
    SaveChildProcess& operator=(const SaveChildProcess&) = delete;

    bool Started() const { return mPid > 0; }
    // Waits (boundedly) until the child says it has loaded and begins its work.
    bool WaitUntilReady();
    // True while the child runs; once it has ended, its wait status is in Status().
    bool Running();
    // Kills the child; true when it was still running. Status() then holds its wait status.
    bool Kill();
    int Status() const { return mStatus; }

private:
    pid_t mPid = -1;
    int mOut = -1;
    int mStatus = 0;
};

} // namespace Tovrin::Core::Testing
