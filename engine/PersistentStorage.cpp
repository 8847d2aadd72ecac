// On a desktop a written file is already on disk: nothing to write through, nothing to ask.
// SPDX-License-Identifier: MIT
#include "engine/PersistentStorage.h"

namespace engine {

void PersistentStorage::WriteThrough(const std::filesystem::path&) {}
void PersistentStorage::WriteThroughLater() {}
std::string PersistentStorage::Problem() { return ""; }
void PersistentStorage::AskToKeepFiles() {}

} // namespace engine
