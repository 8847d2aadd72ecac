// A temporary assets folder with a locale list and string tables, made current while it lives.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempAssetRoot.h"

namespace mediatest {

class TempLocalizationAssets {
public:
    // Offers en, zh-Hans, fr (no tables: falls back) and xx (broken tables).
    TempLocalizationAssets();
    ~TempLocalizationAssets();
    TempLocalizationAssets(const TempLocalizationAssets&) = delete;
    TempLocalizationAssets& operator=(const TempLocalizationAssets&) = delete;

    void Write(const std::string& key, const std::string& text) const { mAssets.Write(key, text); }
    const std::filesystem::path& Root() const { return mAssets.Path(); }

private:
    testsupport::TempAssetRoot mAssets;
};

} // namespace mediatest
