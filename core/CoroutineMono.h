// The component on "___CoroutineRoot" that hosts every routine started through CoroutineManager.
#pragma once

#include "engine/Component.h"

namespace Tovrin::Core {

class CoroutineMono : public engine::Component {};

} // namespace Tovrin::Core
