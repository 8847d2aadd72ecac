// Asset key checking and resolution against the assets folder.
#include "engine/AssetPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
std::filesystem::path& RootStorage() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("QUORBEL_ASSETS"); env && *env) return std::filesystem::path(env);
#ifdef QUORBEL_SOURCE_ASSET_DIR
        return std::filesystem::path(QUORBEL_SOURCE_ASSET_DIR);
#else
        return std::filesystem::path("assets");
#endif
    }();
    return root;
}
} // namespace

const std::filesystem::path& AssetPaths::Root() { return RootStorage(); }

void AssetPaths::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

bool AssetPaths::IsValidKey(std::string_view key) {
    if (key.empty() || key.front() == '/') return false;
    if (key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos) return false;
    if (key.size() >= 2 && key[1] == ':') return false;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        std::string_view seg = key.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path AssetPaths::Resolve(std::string_view key) {
    if (!IsValidKey(key)) throw std::invalid_argument("invalid asset key \"" + std::string(key) + "\"");
    std::filesystem::path path = Root() / std::filesystem::path(std::string(key));
    // The text stays inside; check that the file it names does too once symbolic links are
    // followed, for reads and writes alike. Parts that do not exist yet are taken as written.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Root(), ec);
    std::filesystem::path target;
    if (!ec) target = std::filesystem::weakly_canonical(path, ec);
    if (ec) throw std::invalid_argument("asset key \"" + std::string(key) + "\" cannot be followed: " + ec.message());
    const std::filesystem::path inside = target.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        throw std::invalid_argument("asset key \"" + std::string(key) + "\" leads outside the assets folder (to " +
                                    target.string() + ")");
    return path;
}

} // namespace engine
