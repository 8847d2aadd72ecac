// Finds a board given either as an asset key or as the path of a board file anywhere, and the
// asset key of a file that lies inside the assets folder.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board/GridGraph.h"

class BoardLocator {
public:
    BoardLocator() = delete;

    // A board file at keyOrPath (relative to the working folder, or absolute) is read from
    // there; anything else is taken as an asset key. Either way the files the board refers to
    // are asset keys. A file inside the assets folder gets its key as AssetKey. Throws
    // AssetError naming the file or key.
    static GridGraph Load(std::string_view keyOrPath);

    // The asset key of a file inside the assets folder, or nothing when it lies elsewhere.
    static std::optional<std::string> KeyOf(const std::filesystem::path& file);
};
