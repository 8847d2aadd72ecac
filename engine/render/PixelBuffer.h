// An RGBA image in memory, 8 bits per channel, rows from the top: decoded sprites, rasterised
// text and screenshots.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    PixelBuffer() = default;
    PixelBuffer(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    Rgba8 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace engine
