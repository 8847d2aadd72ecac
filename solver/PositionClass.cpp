// Colour masks and single-piece signatures of the position-class invariant.
// SPDX-License-Identifier: MIT
#include "solver/PositionClass.h"

#include <bit>
#include <cstdint>

namespace quorbel::solver {

namespace {

// In 64 bits: the sum or difference of two 32-bit coordinates may not fit in 32.
int Mod3(std::int64_t value) { return static_cast<int>(((value % 3) + 3) % 3); }

}  // namespace

PositionClass::PositionClass(const BoardGeometry& geometry)
    : mApplies(!geometry.HasObstacleJumps()) {
    for (int f = 0; f < geometry.FreeCells(); ++f) {
        const std::int64_t x = geometry.X(f), y = geometry.Y(f);
        mSum[Mod3(x + y)] |= 1ull << f;
        mDiff[Mod3(x - y)] |= 1ull << f;
    }
    for (int f = 0; f < geometry.FreeCells(); ++f) {
        mFinalSignatures |= 1u << Signature(1ull << f);
    }
}

int PositionClass::Signature(std::uint64_t occupied) const {
    auto parity = [occupied](std::uint64_t mask) { return std::popcount(occupied & mask) & 1; };
    const int s0 = parity(mSum[0]), s1 = parity(mSum[1]), s2 = parity(mSum[2]);
    const int d0 = parity(mDiff[0]), d1 = parity(mDiff[1]), d2 = parity(mDiff[2]);
    return ((s0 ^ s1) << 0) | ((s1 ^ s2) << 1) | ((d0 ^ d1) << 2) | ((d1 ^ d2) << 3);
}

}  // namespace quorbel::solver
