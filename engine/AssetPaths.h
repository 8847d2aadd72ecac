// Turns asset keys into files under the assets folder; a key can never leave that folder.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetPaths {
public:
    // The file whose presence marks a folder as the game's assets folder.
    static constexpr std::string_view kMarker = ".quorbel-assets";

    // Where the assets folder was looked for, and where it was found (empty when nowhere).
    struct Search {
        std::filesystem::path found;
        std::vector<std::filesystem::path> tried;
        bool fromEnvironment = false; // tried holds only what $QUORBEL_ASSETS named
        // One line naming every folder tried, for when none held the assets.
        std::string Failure() const;
    };

    // Looks for the folder holding kMarker: the folder $QUORBEL_ASSETS names when it is set
    // (and then only there), else beside the program: PROGRAM/../share/quorbel/assets as
    // installed, PROGRAM/assets, then assets/ in each folder above the program's, which finds
    // the source tree's assets from a build tree inside it.
    static Search Find(std::string_view environment, const std::filesystem::path& programFolder);
    // Find with $QUORBEL_ASSETS and the running program's folder; on success the found folder
    // becomes the root. Programs call it once at start and stop with Failure() when it fails.
    static Search FindAndUse();

    // The assets folder: set explicitly or by FindAndUse, else found on first use (the
    // browser build's packed folder there). When nothing is found it is the relative
    // "assets" and Resolve throws Failure() until SetRoot is called.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // A key is a relative path with '/' separators ("boards/c1/level01.json"). Throws
    // std::invalid_argument naming the key when it is empty, absolute, holds "..", "." or
    // empty segments, a backslash or a NUL, so outside text cannot point elsewhere, and when
    // symbolic links inside the folder would take it out of the folder, and with the search's
    // failure when no assets folder was found.
    static std::filesystem::path Resolve(std::string_view key);
    static bool IsValidKey(std::string_view key);
};

} // namespace engine
