// Canvas scaling from design pixels to the screen.
// SPDX-License-Identifier: MIT
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match, float minimumVisible, float leastScale) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    float scale = std::exp2(w + (h - w) * match);
    if (minimumVisible > 0) {
        // A much wider (or taller) screen than the reference would otherwise show too little of
        // it in the other direction, and elements anchored to opposite edges would overlap.
        scale = std::min(scale, screen.x / (reference.x * minimumVisible));
        scale = std::min(scale, screen.y / (reference.y * minimumVisible));
    }
    return std::max(scale, leastScale);
}

float Canvas::TouchScale(float smallestTarget) {
    return smallestTarget > 0.0f ? Screen::TouchTargetPixels() / smallestTarget : 0.0f;
}

float Canvas::DefaultScaleFor(Vec2 screen) {
    return ScaleFactorFor(screen, {900.0f, 1950.0f}, 0.5f, kDefaultMinimumVisible, TouchScale());
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                          referenceResolution, matchWidthOrHeight, minimumVisible, TouchScale(smallestTarget));
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

} // namespace engine
