// Cell classes and the groups of cells their lines join, for the fewest-jumps lower bound.
// SPDX-License-Identifier: MIT
#include "solver/FewestBound.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace quorbel::solver {

// Does the costly grouping of cells once per geometry, so that bounding a state takes little more
// than bit tests. The constructor sorts free cells into parity classes and, for each of the 16
// sets of line kinds, joins the cells of every usable line with a union-find. `Of` works out from
// the occupied classes which kinds are still of use, picks that set's groups, and adds the
// obstacle jumps they force to the health that must go.
FewestBound::FewestBound(const BoardGeometry& geometry) : mPlanes(geometry.Planes()) {
    const int cells = geometry.FreeCells();
    for (int f = 0; f < cells; ++f) {
        mClass[(geometry.X(f) & 1) + 2 * (geometry.Y(f) & 1)] |= 1ull << f;
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            if (geometry.Link(f, d).OverObstacle()) mOverObstacle |= 1ull << f;
        }
    }
    for (int kinds = 0; kinds < 16; ++kinds) {
        std::vector<int> parent(static_cast<std::size_t>(cells));
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int cell) {
            while (parent[cell] != cell) cell = parent[cell] = parent[parent[cell]];
            return cell;
        };
        for (int f = 0; f < cells; ++f) {
            for (int d = 0; d < BoardGeometry::kDirections; ++d) {
                const JumpLink& link = geometry.Link(f, d);
                if (!link.Exists() || link.OverObstacle()) continue;
                const bool alongRow = BoardGeometry::kDirectionSteps[d][1] == 0;
                const int kind = alongRow ? (geometry.Y(f) & 1) : 2 + (geometry.X(f) & 1);
                // Set 5, binary 0101, keeps kinds 0 and 2: rows of even y and columns of even x.
                if ((kinds >> kind & 1) == 0) continue;
                parent[root(link.Over)] = root(f);
                parent[root(link.Land)] = root(f);
            }
        }
        std::vector<std::uint64_t> byRoot(static_cast<std::size_t>(cells), 0);
        for (int f = 0; f < cells; ++f) byRoot[root(f)] |= 1ull << f;
        for (const std::uint64_t group : byRoot) {
            // Slots of cells that are not roots stay 0 and match neither test.
            if (std::popcount(group) == 1) mGroups[kinds].Lone |= group;
            if (std::popcount(group) > 1) mGroups[kinds].Joined.push_back(group);
        }
    }
}

int FewestBound::Of(const PackedState& state) const {
    if (state.Pieces() < 2) return 0;
    const std::uint64_t occupied = state.Occupied;
    // Class k's row class is k ^ 1 (the other column parity), its column class k ^ 2.
    std::array<bool, 4> has{};
    for (int k = 0; k < 4; ++k) has[k] = (occupied & mClass[k]) != 0;
    // With pieces in classes 0 and 3 only, class 0 finds both 1 and 2 empty, so no win is left.
    for (int k = 0; k < 4; ++k) {
        if (has[k] && !has[k ^ 1] && !has[k ^ 2]) return kNoWin;
    }
    // Rows of even y join classes 0 and 1, of odd y 2 and 3; columns of even x 0 and 2, of odd x 1 and 3.
    const int kinds = (has[0] && has[1] ? 1 : 0) | (has[2] && has[3] ? 2 : 0) | (has[0] && has[2] ? 4 : 0) |
                      (has[1] && has[3] ? 8 : 0);
    const Groups& groups = mGroups[kinds];
    const std::uint64_t lone = occupied & groups.Lone;
    if ((lone & ~mOverObstacle) != 0) return kNoWin;
    int joined = 0;
    for (const std::uint64_t group : groups.Joined) joined += (occupied & group) != 0 ? 1 : 0;
    // Two lone pieces and three occupied joined groups need 2 + (3 - 1) = 4 obstacle jumps. The
    // `max` stops a state without joined groups from losing one.
    const int obstacleJumps = std::popcount(lone) + std::max(joined - 1, 0);
    // Healths 2, 1 and 1 with no forced obstacle jump give 4 - 2 = 2.
    return state.TotalHealth(mPlanes) - state.MaxHealth(mPlanes) + obstacleJumps;
}

}  // namespace quorbel::solver
