// Message layout of asset errors: "file: field: reason".
// SPDX-License-Identifier: MIT
#include "board/AssetError.h"

#include <utility>

namespace {
std::string Compose(const std::string& file, const std::string& field, const std::string& reason) {
    // An empty file name reads "(no file)"; an empty field drops out together with its colon.
    std::string text = file.empty() ? std::string("(no file)") : file;
    if (!field.empty()) text += ": " + field;
    return text + ": " + reason;
}
} // namespace

// The base is built before the members, so Compose reads the three strings before they are moved
// away.
AssetError::AssetError(std::string file, std::string field, std::string reason)
    : std::runtime_error(Compose(file, field, reason)),
      mFile(std::move(file)),
      mField(std::move(field)),
      mReason(std::move(reason)) {}
