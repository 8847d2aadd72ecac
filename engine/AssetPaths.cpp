// Asset key checking and resolution against the assets folder.
// SPDX-License-Identifier: MIT
#include "engine/AssetPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/ProgramFolder.h"

namespace engine {
namespace {
bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / std::string(AssetPaths::kMarker), ec);
}

struct RootState {
    std::filesystem::path root;
    std::string failure; // why no folder was found; Resolve reports it
};

RootState FoundOnFirstUse() {
#if defined(__EMSCRIPTEN__)
    // The browser page packs the assets at a fixed place in its file system.
    if (const char* env = std::getenv("QUORBEL_ASSETS"); env && *env) return {std::filesystem::path(env), {}};
    return {std::filesystem::path(QUORBEL_SOURCE_ASSET_DIR), {}};
#else
    const char* env = std::getenv("QUORBEL_ASSETS");
    const AssetPaths::Search search = AssetPaths::Find(env ? env : "", ProgramFolder::Path());
    if (search.found.empty()) return {std::filesystem::path("assets"), search.Failure()};
    return {search.found, {}};
#endif
}

RootState& State() {
    static RootState state = FoundOnFirstUse();
    return state;
}
} // namespace

std::string AssetPaths::Search::Failure() const {
    const std::string marker(kMarker);
    if (fromEnvironment)
        return "QUORBEL_ASSETS names " + (tried.empty() ? std::string() : tried.front().string()) +
               ", which is not an assets folder (it has no " + marker + " file)";
    if (tried.empty()) return "no assets folder found: the program's own folder is unknown (set QUORBEL_ASSETS)";
    std::string line = "no assets folder (one holding " + marker + ") found; tried";
    const char* separator = " ";
    for (const auto& folder : tried) {
        line += separator + folder.string();
        separator = ", ";
    }
    return line + " (set QUORBEL_ASSETS to the assets folder)";
}

AssetPaths::Search AssetPaths::Find(std::string_view environment, const std::filesystem::path& programFolder) {
    Search search;
    auto consider = [&](const std::filesystem::path& folder) {
        search.tried.push_back(folder.lexically_normal());
        if (!HoldsAssets(search.tried.back())) return false;
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(search.tried.back(), ec);
        search.found = ec ? search.tried.back() : real;
        return true;
    };
    if (!environment.empty()) {
        // Set on purpose: a wrong value is reported, not passed over for another folder.
        search.fromEnvironment = true;
        consider(std::filesystem::path(std::string(environment)));
        return search;
    }
    if (programFolder.empty()) return search;
    std::filesystem::path folder = std::filesystem::absolute(programFolder).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path(); // the platform ends it with '/'
    if (consider(folder / ".." / "share" / "quorbel" / "assets")) return search;
    // Beside the program, then up the tree: a build tree inside the source tree finds its assets.
    while (!consider(folder / "assets") && folder != folder.root_path() && folder.has_parent_path())
        folder = folder.parent_path();
    return search;
}

AssetPaths::Search AssetPaths::FindAndUse() {
#if defined(__EMSCRIPTEN__)
    // The page's packed folder, as on first use.
    Search search;
    search.found = Root();
    search.tried.push_back(Root());
    return search;
#else
    const char* env = std::getenv("QUORBEL_ASSETS");
    Search search = Find(env ? env : "", ProgramFolder::Path());
    if (!search.found.empty()) SetRoot(search.found);
    return search;
#endif
}

const std::filesystem::path& AssetPaths::Root() { return State().root; }

void AssetPaths::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    State().failure.clear();
}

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
    if (!State().failure.empty()) throw std::invalid_argument(State().failure);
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
