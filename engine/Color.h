// An RGBA colour with float channels from 0 to 1.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Channels are stored as given, without clamping, and a default-constructed colour is opaque
// white.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Compares the floats exactly, so channels differing only by rounding make colours unequal.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
