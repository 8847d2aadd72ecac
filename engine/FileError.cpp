// Message layout of file errors: "path: reason".
// SPDX-License-Identifier: MIT
#include "engine/FileError.h"

#include <utility>

namespace engine {

FileError::FileError(std::filesystem::path path, std::string reason)
    : std::runtime_error(path.string() + ": " + reason), mPath(std::move(path)), mReason(std::move(reason)) {}

} // namespace engine
