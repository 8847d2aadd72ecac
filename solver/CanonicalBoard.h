// A board moved to a standard place and orientation, so that its mirror images search alike.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "solver/SolverBoard.h"
#include "solver/SolverJump.h"

namespace quorbel::solver {

// Hidden cells take no part in play, so they are dropped; the other cells are turned by the
// one of the square's eight symmetries that gives the smallest list of cells (position, kind,
// health, in column-by-column order), and moved so that the smallest X and Y are 0. A board
// and any of its mirror images or rotations, wherever they lie and in whatever cell order,
// give the same board, so a search over it takes the same path.
class CanonicalBoard {
public:
    // The board's cells must be valid for BoardGeometry (checked there, not here).
    explicit CanonicalBoard(const SolverBoard& board);

    const SolverBoard& Board() const { return mBoard; }

    // The jump of the canonical board as a jump of the original board.
    SolverJump ToOriginal(const SolverJump& jump) const;
    // The original board index of cell `cell` of the canonical board.
    int OriginalIndex(int cell) const { return mOriginalIndex.at(cell); }

private:
    SolverBoard mBoard;
    std::vector<int> mOriginalIndex; // canonical cell -> original board index
};

} // namespace quorbel::solver
