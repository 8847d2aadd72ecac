// Starts, watches and kills the save test's child program.
// SPDX-License-Identifier: MIT
#include "tests/save/SaveChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the child with its stdout on a pipe and follows it by process id and the pipe's read end.
// One byte on the pipe means ready. Running and Kill both collect the ended child and then set the
// id to -1, so a number the system may reuse is never signalled or waited for again.
extern char** environ;

namespace Tovrin::Core::Testing {

SaveChildProcess::SaveChildProcess(const std::string& folder, const std::string& mode) {
    // The child's stdout goes to a pipe, on which it reports that it is ready.
    int fds[2];
    // On failure the id and the descriptor stay -1, so the other methods return false at once.
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = SAVE_CRASH_CHILD;
    std::string folderArg = folder;
    std::string modeArg = mode;
    char* argv[] = {program.data(), folderArg.data(), modeArg.data(), nullptr};
    if (::posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv, environ) != 0) mPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    mOut = fds[0];
}

SaveChildProcess::~SaveChildProcess() {
    Kill();
    if (mOut >= 0) ::close(mOut);
}

bool SaveChildProcess::WaitUntilReady() {
    if (mPid <= 0 || mOut < 0) return false;
    pollfd readable{mOut, POLLIN, 0};
    char ready = 0;
    // A child that dies early also wakes poll, by closing the pipe; read then returns 0, which
    // counts as not ready.
    return ::poll(&readable, 1, 10000) == 1 && ::read(mOut, &ready, 1) == 1;
}

bool SaveChildProcess::Running() {
    if (mPid <= 0) return false;
    if (::waitpid(mPid, &mStatus, WNOHANG) == 0) return true;
    mPid = -1;
    return false;
}

bool SaveChildProcess::Kill() {
    if (mPid <= 0) return false;
    const bool killed = ::kill(mPid, SIGKILL) == 0;
    ::waitpid(mPid, &mStatus, 0);
    mPid = -1;
    return killed;
}

} // namespace Tovrin::Core::Testing
