// Cell classes, lines and rows of the fewest-jumps lower bound.
// SPDX-License-Identifier: MIT
#include "solver/FewestBound.h"

#include <algorithm>
#include <bit>
#include <map>

namespace quorbel::solver {

FewestBound::FewestBound(const BoardGeometry& geometry) : mPlanes(geometry.Planes()) {
    const int cells = geometry.FreeCells();
    std::map<int, std::uint64_t> rows, columns;
    for (int f = 0; f < cells; ++f) {
        const std::uint64_t bit = 1ull << f;
        mClass[(geometry.X(f) & 1) + 2 * (geometry.Y(f) & 1)] |= bit;
        rows[geometry.Y(f)] |= bit;
        columns[geometry.X(f)] |= bit;
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(f, d);
            if (!link.Exists()) continue;
            if (link.OverObstacle()) {
                mOverObstacle |= bit;
                continue;
            }
            // The piece on f jumps over a piece here, and the one on the middle cell is jumped over.
            std::uint64_t& along = BoardGeometry::kDirectionSteps[d][1] == 0 ? mAlongRow : mAlongColumn;
            along |= bit | link.OverBit;
        }
    }
    for (const auto& [y, mask] : rows) mRows.push_back(mask);
    for (const auto& [x, mask] : columns) mColumns.push_back(mask);
}

int FewestBound::Of(const PackedState& state) const {
    if (state.Pieces() < 2) return 0;
    const std::uint64_t occupied = state.Occupied;
    // Class k's row class is k ^ 1 (the other column parity), its column class k ^ 2.
    std::array<bool, 4> has{};
    for (int k = 0; k < 4; ++k) has[k] = (occupied & mClass[k]) != 0;
    int forced = 0; // pieces that must first leave their cells over an obstacle
    for (int k = 0; k < 4; ++k) {
        if (!has[k]) continue;
        if (!has[k ^ 1] && !has[k ^ 2]) return kNoWin;
        const std::uint64_t usable = (has[k ^ 1] ? mAlongRow : 0) | (has[k ^ 2] ? mAlongColumn : 0);
        const std::uint64_t idle = occupied & mClass[k] & ~usable;
        if ((idle & ~mOverObstacle) != 0) return kNoWin;
        forced += std::popcount(idle);
    }
    // Two classes left, of one row parity (classes 0 and 1, or 2 and 3) or one column parity.
    int apart = 0; // occupied rows (or columns) but one
    if (has[0] + has[1] + has[2] + has[3] == 2) {
        const bool alongRows = has[0] == has[1];
        for (const std::uint64_t line : alongRows ? mRows : mColumns) apart += (occupied & line) != 0 ? 1 : 0;
        --apart;
    }
    return state.TotalHealth(mPlanes) - state.MaxHealth(mPlanes) + std::max(forced, apart);
}

}  // namespace quorbel::solver
