/*
 * Loads nothing: the one override throws std::logic_error whenever it is called.
 */
#include "core/ABLoader.h"

#include <stdexcept>

namespace Tovrin::Core {

void ABLoader::Initialize() { throw std::logic_error("ABLoader::Initialize is not implemented"); }

} // namespace Tovrin::Core
