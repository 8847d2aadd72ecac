// Finds (and creates) the persistent data folder.
// SPDX-License-Identifier: MIT
#include "engine/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {
namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> value;
    return value;
}

std::filesystem::path Locate() {
    if (Override()) return *Override();
    if (const char* env = std::getenv("QUORBEL_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quorbel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quorbel";
    return std::filesystem::current_path() / "quorbel-data";
}

// Creates the folder and any missing parents readable by the player alone, as the platform's
// data folders are; folders that already exist keep their mode. True when it is a folder now.
bool CreatePrivateFolder(const std::filesystem::path& dir) {
    std::filesystem::path prefix;
    for (const auto& part : dir) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}
} // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path dir = Locate();
    // Created once per distinct folder; every save asks for the path.
    static std::mutex mutex;
    static std::filesystem::path created;
    std::lock_guard lock(mutex);
    if (dir != created && CreatePrivateFolder(dir)) created = dir; // a failure shows up when the folder is used
    return dir;
}

void DataFolder::SetOverride(std::filesystem::path dir) { Override() = std::move(dir); }
void DataFolder::ClearOverride() { Override().reset(); }

} // namespace engine
