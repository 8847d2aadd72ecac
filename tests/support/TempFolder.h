// A fresh, empty temporary folder for one test, removed with everything in it afterwards.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
    // The folder's name starts with the prefix, so a left-over folder says which test made it.
    explicit TempFolder(std::string_view prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace testsupport
