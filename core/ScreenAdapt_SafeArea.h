// Keeps a view element inside the screen's safe area, clear of notches and system bars: it
// stretches the element over its parent and insets its edges by the safe area, every frame.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class RectTransform;
}

namespace Tovrin::Core {

class ScreenAdapt_SafeArea : public engine::Component {
public:
    engine::Vec2 BaseScreen{900.0f, 1950.0f};
    // Set: BaseScreen follows the size of the canvas above the element in the canvas's own units,
    // for a canvas scaled by one factor on both axes (its size then differs from the design's).
    bool FollowCanvas = false;

    engine::RectTransform* RectTrans() const { return mRectTrans; }
    engine::Vec2 GetActualScreen() const { return ActualScreen; }
    engine::Vec2 GetConvertFactor() const { return ConvertFactor; }

protected:
    // Finds the element's rectangle transform, adding one if the object has none.
    void Awake() override;
    void Update() override;

private:
    engine::RectTransform* mRectTrans = nullptr;
    engine::Vec2 ActualScreen;
    engine::Vec2 ConvertFactor;
};

} // namespace Tovrin::Core
