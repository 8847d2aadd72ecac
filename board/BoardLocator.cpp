// Board files by path or asset key.
// SPDX-License-Identifier: MIT
#include "board/BoardLocator.h"

#include <system_error>

#include "board/BoardAssetReader.h"
#include "engine/AssetPaths.h"

// Tries the argument as a regular file first, so an existing file wins over an asset key spelled
// the same, and otherwise hands it to the asset reader. A board read by path gets its AssetKey
// only when KeyOf can express the path relative to the assets root.
GridGraph BoardLocator::Load(std::string_view keyOrPath) {
    const std::filesystem::path path{std::string(keyOrPath)};
    std::error_code ec;
    if (!keyOrPath.empty() && std::filesystem::is_regular_file(path, ec)) {
        GridGraph graph = BoardAssetReader::LoadGridGraphFile(path);
        if (auto key = KeyOf(path)) graph.AssetKey = *key;
        return graph;
    }
    return BoardAssetReader::LoadGridGraph(keyOrPath);
}

std::optional<std::string> BoardLocator::KeyOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(engine::AssetPaths::Root(), ec);
    if (ec) return std::nullopt;
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    const std::string key = full.lexically_relative(root).generic_string();
    if (key.empty() || key.rfind("..", 0) == 0 || !engine::AssetPaths::IsValidKey(key)) return std::nullopt;
    return key;
}
