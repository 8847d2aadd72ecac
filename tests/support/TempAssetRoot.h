// A fresh assets folder for one test: points engine::AssetPaths at it and back afterwards.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace testsupport {

class TempAssetRoot {
public:
    TempAssetRoot();
    ~TempAssetRoot();
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& Path() const { return mFolder.Path(); }
    // Writes text to the file at an asset key, creating its folders.
    void Write(std::string_view key, std::string_view text) const;
    std::string Read(std::string_view key) const;
    // Copies the shipped sprites, string tables and sounds in, for a small game of the test's own
    // boards and chapters (links would lead outside the assets folder and be refused).
    void CopyShippedMedia() const;

private:
    TempFolder mFolder;
    std::filesystem::path mPreviousRoot;
};

} // namespace testsupport
