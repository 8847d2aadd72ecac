// The inert scaler: records the design size when created, nothing more.
// SPDX-License-Identifier: MIT
#include "core/ScreenAdapt_Scale.h"

namespace Tovrin::Core {

void ScreenAdapt_Scale::Awake() { ActualScreen = BaseScreen; }

} // namespace Tovrin::Core
