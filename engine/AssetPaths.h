// Turns asset keys into files under the assets folder; a key can never leave that folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class AssetPaths {
public:
    // The assets folder: set explicitly, else $QUORBEL_ASSETS, else the source tree's assets/.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // A key is a relative path with '/' separators ("boards/c1/level01.json"). Throws
    // std::invalid_argument naming the key when it is empty, absolute, holds "..", "." or
    // empty segments, a backslash or a NUL, so outside text cannot point elsewhere, and when
    // symbolic links inside the folder would take it out of the folder.
    static std::filesystem::path Resolve(std::string_view key);
    static bool IsValidKey(std::string_view key);
};

} // namespace engine
