// On a desktop a written file is already on disk: nothing to write through.
#include "engine/PersistentStorage.h"

namespace engine {

void PersistentStorage::WriteThrough(const std::filesystem::path&) {}
void PersistentStorage::WriteThroughLater() {}

} // namespace engine
