// Names a routine started through CoroutineManager so that it can be stopped later.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/RoutineToken.h"

namespace Tovrin::Core {

class CoroutineHandler {
public:
    explicit CoroutineHandler(engine::RoutineToken rIEnum) : mIEnum(rIEnum) {}

    // The started routine; copies of a handler stop the same routine.
    engine::RoutineToken IEnum() const { return mIEnum; }

private:
    engine::RoutineToken mIEnum;
};

} // namespace Tovrin::Core
