// The error of a written file that the platform's persistent storage refused to keep.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/FileError.h"

namespace engine {

// what() reads "PATH: not kept by the browser's storage: REASON". Told apart from other write
// failures so the player hears that the storage, not the file, is at fault.
class PersistentStorageError : public FileError {
public:
    using FileError::FileError;
};

} // namespace engine
