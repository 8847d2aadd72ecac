// A fresh temporary folder made with mkdtemp, so parallel tests never share one.
// SPDX-License-Identifier: MIT
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace testsupport {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

} // namespace testsupport
