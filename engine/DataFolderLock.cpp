// Takes and lets go of the data folder's lock file.
// SPDX-License-Identifier: MIT
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder) {
    if (Holds(folder)) return Outcome::Held;
    Release();
    mProblem.clear();
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        mProblem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Outcome::HeldByOther;
        mProblem = "cannot lock " + file.string() + ": " + std::strerror(err);
        return Outcome::Unavailable;
    }
    mFd = fd;
    mFolder = folder;
    return Outcome::Held;
}

void DataFolderLock::Release() {
    if (mFd < 0) return;
    ::close(mFd); // closing the only descriptor of the open file lets go of its lock
    mFd = -1;
    mFolder.clear();
}

} // namespace engine
