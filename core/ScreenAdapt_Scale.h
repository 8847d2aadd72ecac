// Holds the same settings as the board scaler without acting on them.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace Tovrin::Core {

class ScreenAdapt_Scale : public engine::Component {
public:
    engine::Vec2 BaseScreen{900.0f, 1950.0f};
    engine::Vec2 ActualScreen;
    float ZoomScale = 1.0f;
    float BaseRatio = 0.0f;
    float ActualRatio = 0.0f;

protected:
    void Awake() override;
};

} // namespace Tovrin::Core
