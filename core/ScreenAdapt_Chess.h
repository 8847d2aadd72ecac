// Scales its object by how much wider or narrower the screen is than the design size.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace Tovrin::Core {

class ScreenAdapt_Chess : public engine::Component {
public:
    engine::Vec2 BaseScreen{900.0f, 1950.0f};
    // Results of the last adaptation.
    engine::Vec2 ActualScreen;
    float ZoomScale = 1.0f;
    float BaseRatio = 0.0f;
    float ActualRatio = 0.0f;

protected:
    void Awake() override;
    // Acts only when the screen size differs from the one last adapted to.
    void Update() override;
};

} // namespace Tovrin::Core
