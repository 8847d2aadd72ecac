// A 3D vector of floats (positions and scales of scene objects).
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

#include "engine/Vec2.h"

namespace engine {

// A plain value type of three floats that adds depth to Vec2. Its operators return new vectors,
// and XY drops z for the 2D maths.
struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}
    // Explicit, so a Vec2 never turns into a Vec3 with z 0 unless the code asks for it.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

} // namespace engine
