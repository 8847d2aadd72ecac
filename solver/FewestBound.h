// A lower bound on the jumps still needed to win from a state, for the fewest-jumps search.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// A win takes one jump per health point removed and one per jump over an obstacle, and the
// survivor keeps some of its health: jumps = (total health - the survivor's health at the end)
// + (jumps over obstacles). The survivor ends with at most the largest health, so a win needs
// at least the healths of all pieces but the strongest, plus the obstacle jumps it cannot
// avoid, counted from cell classes (x mod 2, y mod 2):
// - A jump moves a piece two cells, so it never changes class, and a class once empty stays
//   empty. A piece jumps over, or is jumped over by, pieces of the classes that differ from its
//   own in x only (along its row) or in y only (along its column). A class with pieces whose
//   two such classes are empty is never removed and never makes the last jump (the one over a
//   piece that leaves the jumper alone): no win is left.
// - So a line of three free cells is still of use only while both classes along it have
//   pieces, and a line of no use now is of none later: the groups of cells that the lines of
//   use join now hold for every jump to come. A jump over a piece runs along such a line, so it
//   keeps the jumper in its group; only a jump over an obstacle leaves a group. A group loses
//   its last piece only by such a jump (a jump over a piece leaves the jumper in it), one jump
//   empties at most one group, and every group with pieces must lose them but the one the
//   survivor ends in, which is no lone cell: the survivor's last jump ran along a line. So at
//   least one obstacle jump per group with pieces, less one if some group of more than one cell
//   has pieces. A piece on a lone cell from which no line leads over an obstacle either never
//   moves and is never removed: no win is left.
// The bound never exceeds the true fewest jumps; it does not always rise by one per jump.
class FewestBound {
public:
    static constexpr int kNoWin = 0x7FFF;  // no win can be reached from here

    explicit FewestBound(const BoardGeometry& geometry);

    // At least this many jumps are needed to win from `state`; kNoWin when none can.
    int Of(const PackedState& state) const;

private:
    // The groups of cells that the lines of some kinds join. A line along a row is of kind
    // y & 1, along a column of kind 2 + (x & 1); the kinds still of use, as bits, pick the groups.
    struct Groups {
        std::uint64_t Lone = 0;            // cells on no line of those kinds
        std::vector<std::uint64_t> Joined; // the groups of more than one cell
    };

    int mPlanes;
    std::array<std::uint64_t, 4> mClass{};  // free cells by class, index (x & 1) + 2 * (y & 1)
    std::uint64_t mOverObstacle = 0;        // cells with a line over an obstacle
    std::array<Groups, 16> mGroups;
};

}  // namespace quorbel::solver
