// The root of a tree of views drawn over the world, laid out in design pixels and scaled to the
// screen. Canvases draw in rising sorting order; the last drawn is hit first.
// SPDX-License-Identifier: MIT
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
    // The height in design pixels of the smallest element the player presses in this canvas's
    // layouts. On a touch screen the scale keeps it at least Screen::TouchTargetPixels() tall,
    // even where less of the reference then fits (a phone held sideways); the layouts are made
    // to hold on such a short canvas.
    static constexpr float kDefaultSmallestTarget = 120.0f;
    float smallestTarget = kDefaultSmallestTarget;
    // The player's text size: every label of this canvas is drawn this many times its font size,
    // but never larger than its element holds (down to its own size, where the layout holds it).
    float textScale = 1.0f;

    // Screen pixels per design pixel for the current screen.
    float ScaleFactor() const;
    // The canvas's own size in design pixels (the screen divided by the scale factor).
    Vec2 Size() const;
    // leastScale: the scale never goes below it (the touch targets' need), whatever the rest says.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match, float minimumVisible = kDefaultMinimumVisible,
                                float leastScale = 0.0f);
    // The scale of a canvas with the default settings on the current screen's touch targets:
    // what the game's views use, for code that places things around them (the board's bars).
    static float DefaultScaleFor(Vec2 screen);
    // The least scale that keeps an element smallestTarget design pixels tall a touch target.
    static float TouchScale(float smallestTarget = kDefaultSmallestTarget);
};

} // namespace engine
