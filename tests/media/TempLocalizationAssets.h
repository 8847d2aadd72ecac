// A temporary assets folder with a locale list and string tables, made current while it lives.
#pragma once

#include <filesystem>
#include <string>

namespace mediatest {

class TempLocalizationAssets {
public:
    // Offers en, zh-Hans, fr (no tables: falls back) and xx (broken tables).
    TempLocalizationAssets();
    ~TempLocalizationAssets();
    TempLocalizationAssets(const TempLocalizationAssets&) = delete;
    TempLocalizationAssets& operator=(const TempLocalizationAssets&) = delete;

    void Write(const std::string& key, const std::string& text) const;
    const std::filesystem::path& Root() const { return mRoot; }

private:
    std::filesystem::path mRoot;
    std::filesystem::path mPreviousRoot;
};

} // namespace mediatest
