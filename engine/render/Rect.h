// An axis-aligned rectangle: position of its lower-left corner and its size.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace engine {

// A plain value type that stores one corner and the size, and derives the opposite corner on
// demand, so moving x or y shifts the whole rectangle.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    // All four edges count as inside: with x 0 and width 10, both 0 and 10 are contained. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
