// File helpers: synchronous primitives plus their background-task forms.
// SPDX-License-Identifier: MIT
#include "engine/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Background.h"
#include "engine/PersistentStorage.h"

namespace engine {
namespace {
// Carries the system's error code, so a caller can tell a full disk from a folder it may not write.
std::system_error IoError(const std::string& what, const std::filesystem::path& path, int err) {
    return std::system_error(err, std::generic_category(), what + " " + path.string());
}
} // namespace

std::string Files::ReadAllText(const std::filesystem::path& path, std::size_t maxBytes) {
    auto fail = [&](std::string reason) { return FileError(path, std::move(reason)); };
    auto systemFail = [&](const char* what, int err) { return fail(std::string(what) + ": " + std::strerror(err)); };
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // Look before opening, so nothing is opened that is not a plain file (opening some devices
    // has effects of its own), then check again on the open descriptor in case it was swapped.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw fail("file not found");
        throw systemFail("cannot open", errno);
    }
    if (!S_ISREG(info.st_mode)) throw fail("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throw fail(tooLarge);
    // O_NONBLOCK: should a FIFO take the file's place after the look, the open does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) throw fail("file not found");
        throw systemFail("cannot open", errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0) throw systemFail("cannot read", errno);
    if (!S_ISREG(info.st_mode)) throw fail("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throw fail(tooLarge);
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    // The file may grow while it is read: read at most one byte past the limit to tell.
    char buf[65536];
    while (true) {
        const std::size_t room = maxBytes - std::min(maxBytes, text.size()) + 1;
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, room));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw systemFail("cannot read", errno);
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) throw fail(tooLarge);
    }
    return text;
}

void Files::WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text) {
    // A unique temporary name: two writes of one file on two pool threads never share it.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError("cannot create", tmp, errno);
    // The new file keeps the mode of the one it replaces (a player who made it private keeps it so).
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        throw IoError("cannot set the mode of", tmp, err);
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw IoError("cannot write", tmp, err);
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        throw IoError("cannot flush", tmp, err);
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw IoError("cannot replace", path, err);
    }
    // Make the rename itself durable.
    int dfd = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

namespace {
// True when the temporary's name is ours (".tmp<pid>-<counter>" after the file name) and the
// process that wrote it has ended: a live writer's temporary is about to be renamed.
bool IsAbandonedTemporary(std::string_view suffix) {
    const std::size_t dash = suffix.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (i != dash && (suffix[i] < '0' || suffix[i] > '9')) return false;
    if (dash > 9) return false; // not a process id
    const long pid = std::stol(std::string(suffix.substr(0, dash)));
    if (pid <= 0 || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

int Files::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    int removed = 0;
    std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && IsAbandonedTemporary(std::string_view(name).substr(prefix.size())) &&
            it->is_regular_file(ec) && std::filesystem::remove(it->path(), ec))
            ++removed;
    }
    return removed;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) PersistentStorage::WriteThroughLater();
    return removed;
}

Task<std::string> Files::ReadAllTextAsync(std::filesystem::path path) {
    return RunInBackground([path = std::move(path)] { return ReadAllText(path); });
}

Task<void> Files::WriteAllTextAsync(std::filesystem::path path, std::string text) {
    return RunInBackground([path = std::move(path), text = std::move(text)] {
        WriteAllTextAtomic(path, text);
        PersistentStorage::WriteThrough(path);
    });
}

std::filesystem::path Files::KeepAside(const std::filesystem::path& path, const std::string& suffix, bool move) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= 1000; ++n) {
        fs::path aside = path;
        aside += suffix + std::to_string(n);
        std::error_code ec;
        // A hard link fails when the name is taken, so nothing there is ever overwritten. As a
        // copy it keeps the old bytes when a later rename puts a new file in place.
        fs::create_hard_link(path, aside, ec);
        if (!ec) {
            if (move) fs::remove(path, ec); // if this fails the original stays too; both hold the same bytes
            return aside;
        }
        if (ec == std::errc::file_exists) continue;
        // A file system without hard links (or a folder): to a name seen to be free.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (move)
            fs::rename(path, aside); // throws with the reason
        else
            fs::copy_file(path, aside, fs::copy_options::none); // throws, also when the name is taken now
        return aside;
    }
    throw std::runtime_error("no free name of the form " + path.string() + suffix + "N");
}

} // namespace engine
