// A plain breadth-first search for the fewest jumps, written apart from the solver to check its answers.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>

#include "solver/SolverBoard.h"

namespace quorbel::solver::testing {

struct PlainAnswer {
    bool Finished = false;     // false: it gave up at the cap of positions
    std::optional<int> Fewest; // the fewest jumps to a win; nothing when no win exists
    std::size_t Positions = 0; // distinct positions it met
};

// Level by level over whole boards (one byte per cell: 0 empty, else the piece's health), every
// position met kept in a set. A jump goes from a piece over a piece or an obstacle onto an
// empty cell next in line; the piece jumped over loses one health and leaves at none; the
// level is won after a jump over a piece that leaves at most one piece.
PlainAnswer FewestByBreadth(const SolverBoard& board, std::size_t maxPositions);

// Depth first with growing limits from the simple lower bound (the healths of all pieces but
// the strongest: each jump over a piece takes one), nothing remembered between positions:
// little memory, so it finishes where breadth first cannot, as long as the fewest jumps are
// close to that bound. Gives up past `maxPositions` positions expanded in all.
PlainAnswer FewestByDeepening(const SolverBoard& board, std::size_t maxPositions);

} // namespace quorbel::solver::testing
