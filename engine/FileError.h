// The error a file is refused with when it cannot be read: which file and why.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class FileError : public std::runtime_error {
public:
    // what() reads "PATH: reason".
    FileError(std::filesystem::path path, std::string reason);

    const std::filesystem::path& Path() const { return mPath; }
    const std::string& Reason() const { return mReason; }

private:
    std::filesystem::path mPath;
    std::string mReason;
};

} // namespace engine
