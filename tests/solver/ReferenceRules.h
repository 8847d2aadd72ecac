// A plain, slow model of the level run's jump rules, kept independent of the solver for cross-checks.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "solver/SolverBoard.h"
#include "solver/SolverJump.h"

namespace quorbel::solver::testing {

// Cells are looked up by position in a map, neighbours are taken in the order +X, -X, +Y, -Y,
// and pieces are scanned in the board's cell order, as a player pressing each piece in turn
// would see their landing cells marked.
class ReferenceRules {
public:
    explicit ReferenceRules(SolverBoard board);

    const SolverBoard& Board() const { return mBoard; }
    int RemainingCount() const { return mRemaining; }

    // The landing cells of the piece at cell `index`, in the order they are found.
    std::vector<int> LandingCells(int index) const;

    // Every legal jump: pieces in cell order, each with its landing cells in order.
    std::vector<SolverJump> LegalJumps() const;

    // Makes the jump; returns true when the level is won after it (judged only after a jump
    // over a piece, with at most one piece left).
    bool Jump(const SolverJump& jump);

    // Fewest jumps to a win by breadth-first search over whole boards, or nothing when no win
    // can be reached. Only for small boards.
    static std::optional<int> FewestJumps(const SolverBoard& board);

private:
    const SolverCell* At(int x, int y) const;
    int IndexAt(int x, int y) const;

    SolverBoard mBoard;
    std::map<std::pair<int, int>, int> mIndex;
    int mRemaining = 0;
};

}  // namespace quorbel::solver::testing
