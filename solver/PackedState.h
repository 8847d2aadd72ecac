// The compact search state: one bit per free cell for its piece, and the pieces' healths in bit planes.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace quorbel::solver {

// Bit i of Occupied is set when free cell i holds a piece. Health plane k holds bit k of
// (health - 1) of that piece, so a board of plain one-health pieces uses no plane at all.
// Obstacles and hidden cells never change and live in BoardGeometry, not here.
struct PackedState {
    static constexpr int kMaxPlanes = 4;

    std::uint64_t Occupied = 0;
    std::array<std::uint64_t, kMaxPlanes> Health{};

    friend bool operator==(const PackedState&, const PackedState&) = default;

    int Pieces() const { return std::popcount(Occupied); }

    // Health of the piece on free cell `cell` (the cell must hold a piece).
    int HealthAt(int cell, int planes) const {
        int value = 0;
        for (int k = 0; k < planes; ++k) value |= static_cast<int>((Health[k] >> cell) & 1u) << k;
        return value + 1;
    }

    // Sum of all healths: the number of jumps over pieces still needed to clear them all.
    int TotalHealth(int planes) const {
        int total = Pieces();
        for (int k = 0; k < planes; ++k) total += std::popcount(Health[k]) << k;
        return total;
    }

    // The largest health of any piece, read plane by plane from the top.
    int MaxHealth(int planes) const {
        if (Occupied == 0) return 0;
        std::uint64_t candidates = Occupied;
        int value = 0;
        for (int k = planes - 1; k >= 0; --k) {
            if (candidates & Health[k]) {
                candidates &= Health[k];
                value |= 1 << k;
            }
        }
        return value + 1;
    }

    std::uint64_t Hash() const {
        std::uint64_t h = Occupied * 0x9E3779B97F4A7C15ull;
        for (int k = 0; k < kMaxPlanes; ++k) {
            h ^= std::rotl(Health[k] * 0xC2B2AE3D27D4EB4Full, 17 * (k + 1));
        }
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        return h;
    }

    // A fixed order among states so that a symmetry class has one chosen member.
    bool Less(const PackedState& other, int planes) const {
        if (Occupied != other.Occupied) return Occupied < other.Occupied;
        for (int k = 0; k < planes; ++k) {
            if (Health[k] != other.Health[k]) return Health[k] < other.Health[k];
        }
        return false;
    }
};

}  // namespace quorbel::solver
