// The integer coordinate of a board cell; the key of every cell map.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct NodePosition {
    std::int32_t X = 0; // column, 0 at the left
    std::int32_t Y = 0; // row, 0 at the bottom; larger Y is placed higher

    constexpr NodePosition() = default;
    constexpr NodePosition(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    constexpr bool Equals(const NodePosition& other) const { return X == other.X && Y == other.Y; }

    // "[X, Y]", e.g. "[2, 3]".
    std::string ToString() const;

    friend constexpr bool operator==(const NodePosition&, const NodePosition&) = default;

    // Component-wise; wraps like the underlying 32-bit arithmetic instead of overflowing.
    friend constexpr NodePosition operator+(const NodePosition& b, const NodePosition& c) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(b.X) + static_cast<std::uint32_t>(c.X)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(b.Y) + static_cast<std::uint32_t>(c.Y))};
    }
    friend constexpr NodePosition operator-(const NodePosition& b, const NodePosition& c) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(b.X) - static_cast<std::uint32_t>(c.X)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(b.Y) - static_cast<std::uint32_t>(c.Y))};
    }
};

// Hashes both coordinates together so that equal positions hash equally and nearby cells spread.
template <>
struct std::hash<NodePosition> {
    std::size_t operator()(const NodePosition& p) const noexcept {
        const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) |
                                     static_cast<std::uint32_t>(p.Y);
        return std::hash<std::uint64_t>{}(packed * 0x9E3779B97F4A7C15ull);
    }
};
