// Finds (and creates) the persistent data folder.
#include "engine/DataFolder.h"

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
} // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path dir = Locate();
    // Created once per distinct folder; every save asks for the path.
    static std::mutex mutex;
    static std::filesystem::path created;
    std::lock_guard lock(mutex);
    if (dir != created) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec); // a failure shows up when the folder is used
        if (!ec) created = dir;
    }
    return dir;
}

void DataFolder::SetOverride(std::filesystem::path dir) { Override() = std::move(dir); }
void DataFolder::ClearOverride() { Override().reset(); }

} // namespace engine
