// A lower bound on the jumps still needed to win from a state, for the fewest-jumps search.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// Every jump over a piece removes one health point and a jump over an obstacle removes none,
// so a win needs at least the healths of all pieces but the survivor, who keeps at most the
// largest health. On top of that:
// - A piece never changes its cell class (x mod 2, y mod 2): a jump moves it two cells. It can
//   jump over, or be jumped over by, pieces of the two classes that differ in one coordinate
//   only. A piece whose two such classes are empty is never removed and never makes the last
//   jump (the one over a piece that leaves the jumper alone): no win is left.
// - A piece on a cell where no jump line passes over it between two free cells, and from which
//   no line leads over a free cell, is neither removed there nor makes a jump over a piece
//   there; it must leave by a jump over an obstacle, one jump of its own that removes nothing.
//   With no line over an obstacle either, it never moves: no win is left.
// The bound never exceeds the true fewest jumps; it does not always rise by one per jump.
class FewestBound {
public:
    static constexpr int kNoWin = 0x7FFF;  // no win can be reached from here

    explicit FewestBound(const BoardGeometry& geometry);

    // At least this many jumps are needed to win from `state`; kNoWin when none can.
    int Of(const PackedState& state) const;

private:
    int mPlanes;
    std::array<std::uint64_t, 4> mClass{};  // free cells by class, index (x & 1) + 2 * (y & 1)
    std::uint64_t mObstacleOnly = 0;        // cells a piece leaves only by a jump over an obstacle
    std::uint64_t mStuck = 0;               // cells a piece never leaves and is never removed from
};

}  // namespace quorbel::solver
