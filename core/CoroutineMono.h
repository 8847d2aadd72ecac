// The component on "___CoroutineRoot" that hosts every routine started through CoroutineManager.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace Tovrin::Core {

class CoroutineMono : public engine::Component {};

} // namespace Tovrin::Core
