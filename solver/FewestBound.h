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
// avoid, counted from:
// - Cell classes (x mod 2, y mod 2): a jump moves a piece two cells, so it never changes class.
//   A piece jumps over, or is jumped over by, pieces of the classes that differ from its own
//   in x only (along its row) or in y only (along its column), and a class once empty stays
//   empty. A class with pieces whose two such classes are empty is never removed and never
//   makes the last jump (the one over a piece that leaves the jumper alone): no win is left.
//   With the row class empty, a piece interacts along its column only; with the column class
//   empty, along its row only.
// - A piece on a cell where no line it can still use passes over it between two free cells,
//   and from which no such line leads over a free cell, is neither removed there nor makes a
//   jump over a piece there: it must leave by a jump over an obstacle, one jump of its own
//   that removes nothing. With no line over an obstacle from there either, it never moves:
//   no win is left.
// - When only two classes of one row parity have pieces, every jump over a piece runs along a
//   row, so a row loses its last piece only by a jump over an obstacle out of it (a jump over a
//   piece leaves the jumper in the row), and all rows but the survivor's must lose theirs:
//   at least one obstacle jump per occupied row but one. Likewise with columns.
// The obstacle jumps counted are the larger of the last two figures (each counts distinct
// jumps, but one jump may count in both). The bound never exceeds the true fewest jumps; it
// does not always rise by one per jump.
class FewestBound {
public:
    static constexpr int kNoWin = 0x7FFF;  // no win can be reached from here

    explicit FewestBound(const BoardGeometry& geometry);

    // At least this many jumps are needed to win from `state`; kNoWin when none can.
    int Of(const PackedState& state) const;

private:
    int mPlanes;
    std::array<std::uint64_t, 4> mClass{};  // free cells by class, index (x & 1) + 2 * (y & 1)
    // Cells where a piece can be jumped over, or jump over a piece, along its row; its column.
    std::uint64_t mAlongRow = 0;
    std::uint64_t mAlongColumn = 0;
    std::uint64_t mOverObstacle = 0;      // cells with a line over an obstacle
    std::vector<std::uint64_t> mRows;     // free cells by row, one mask per row that has some
    std::vector<std::uint64_t> mColumns;  // free cells by column
};

}  // namespace quorbel::solver
