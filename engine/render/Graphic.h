// Base of the visible view elements: colour, and whether pointer presses stop at it.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Hit by presses: a target over the whole screen blocks everything below it.
    bool raycastTarget = true;

    // False for graphics that never draw anything (invisible press areas).
    virtual bool DrawsGeometry() const { return true; }
    // The colour's alpha times the alphas of the view groups above.
    float EffectiveAlpha() const;
    RectTransform* Rect() const;

    // "color.r", "color.g", "color.b", "color.a".
    float* AnimatableFloat(std::string_view name) override;
};

} // namespace engine
