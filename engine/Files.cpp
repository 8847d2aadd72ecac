// File helpers: synchronous primitives plus their background-task forms.
#include "engine/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Background.h"

namespace engine {
namespace {
std::runtime_error IoError(const std::string& what, const std::filesystem::path& path, int err) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(err));
}
} // namespace

std::string Files::ReadAllText(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw IoError("cannot open", path, errno);
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) throw IoError("cannot read", path, err);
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
    return std::filesystem::remove(path, ec);
}

Task<std::string> Files::ReadAllTextAsync(std::filesystem::path path) {
    return RunInBackground([path = std::move(path)] { return ReadAllText(path); });
}

Task<void> Files::WriteAllTextAsync(std::filesystem::path path, std::string text) {
    return RunInBackground([path = std::move(path), text = std::move(text)] { WriteAllTextAtomic(path, text); });
}

} // namespace engine
