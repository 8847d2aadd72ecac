// A 2D vector of floats (screen points, anchors, sizes).
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace engine {

// A plain value type of two floats with the usual arithmetic, passed by value. The binary
// operators return a new vector, while += and -= change the left side and return it for chaining.
struct Vec2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    float Length() const { return std::sqrt(x * x + y * y); }

    // Compares members exactly, with no tolerance, so results of rounding may differ.
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

} // namespace engine
