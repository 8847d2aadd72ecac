// The one error a board asset file is refused with: which file, which field, and why.
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

class AssetError : public std::runtime_error {
public:
    // field is a path into the document such as "gridNodes[3].Status"; empty for the whole file.
    AssetError(std::string file, std::string field, std::string reason);

    const std::string& File() const { return mFile; }
    const std::string& Field() const { return mField; }
    const std::string& Reason() const { return mReason; }

private:
    std::string mFile;
    std::string mField;
    std::string mReason;
};
