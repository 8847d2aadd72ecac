// A 4D vector of floats (material vector parameters such as "_RandomUV").
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float px, float py, float pz = 0.0f, float pw = 0.0f) : x(px), y(py), z(pz), w(pw) {}

    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

} // namespace engine
