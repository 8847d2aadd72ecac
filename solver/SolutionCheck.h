// Replays a solution on a board with plain rules of its own, to confirm it wins before it is reported.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/SolverBoard.h"
#include "solver/SolverJump.h"

namespace quorbel::solver {

// Written apart from the packed search on purpose: cells are found by position, a jump is
// checked for its line, its cells' contents and the level run's win rule, so a fault in the
// search's bit tricks cannot confirm itself.
class SolutionCheck {
public:
    // Why `jumps` is not a win of `board`, or nothing when it is: every jump is legal, and the
    // last one, and only it, goes over a piece and leaves a single piece.
    static std::optional<std::string> Problem(const SolverBoard& board, const std::vector<SolverJump>& jumps);
};

} // namespace quorbel::solver
