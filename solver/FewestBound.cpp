// Cell classes and cell kinds of the fewest-jumps lower bound.
// SPDX-License-Identifier: MIT
#include "solver/FewestBound.h"

#include <bit>

namespace quorbel::solver {

FewestBound::FewestBound(const BoardGeometry& geometry) : mPlanes(geometry.Planes()) {
    const int cells = geometry.FreeCells();
    std::uint64_t jumpedOver = 0;  // middles of a line between two free cells
    std::uint64_t overPiece = 0;   // starts of a line over a free cell
    std::uint64_t overObstacle = 0;
    for (int f = 0; f < cells; ++f) {
        mClass[(geometry.X(f) & 1) + 2 * (geometry.Y(f) & 1)] |= 1ull << f;
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(f, d);
            if (!link.Exists()) continue;
            if (link.OverObstacle()) {
                overObstacle |= 1ull << f;
            } else {
                overPiece |= 1ull << f;
                jumpedOver |= link.OverBit;
            }
        }
    }
    const std::uint64_t noPieceLine = geometry.FreeMask() & ~jumpedOver & ~overPiece;
    mObstacleOnly = noPieceLine & overObstacle;
    mStuck = noPieceLine & ~overObstacle;
}

int FewestBound::Of(const PackedState& state) const {
    if (state.Pieces() < 2) return 0;
    if ((state.Occupied & mStuck) != 0) return kNoWin;
    // Class k's neighbours are k ^ 1 (the other column parity) and k ^ 2 (the other row parity).
    for (int k = 0; k < 4; ++k) {
        if ((state.Occupied & mClass[k]) != 0 && (state.Occupied & (mClass[k ^ 1] | mClass[k ^ 2])) == 0) {
            return kNoWin;
        }
    }
    return state.TotalHealth(mPlanes) - state.MaxHealth(mPlanes) + std::popcount(state.Occupied & mObstacleOnly);
}

}  // namespace quorbel::solver
