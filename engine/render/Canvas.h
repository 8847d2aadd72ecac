// The root of a tree of views drawn over the world, laid out in design pixels and scaled to the
// screen. Canvases draw in rising sorting order; the last drawn is hit first.
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{900.0f, 1950.0f};
    // 0 fits the width, 1 the height, values between blend the two (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // The least share of the reference width and height that always stays on screen, whatever
    // the blend says: layouts made for a portrait phone then hold on a landscape window too.
    static constexpr float kDefaultMinimumVisible = 0.87f;
    float minimumVisible = kDefaultMinimumVisible;

    // Screen pixels per design pixel for the current screen.
    float ScaleFactor() const;
    // The canvas's own size in design pixels (the screen divided by the scale factor).
    Vec2 Size() const;
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match,
                                float minimumVisible = kDefaultMinimumVisible);
};

} // namespace engine
