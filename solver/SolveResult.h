// The answer of the solver for one board.
#pragma once

#include <string>
#include <vector>

#include "solver/SolverJump.h"
#include "solver/SolverStats.h"

namespace quorbel::solver {

enum class SolveOutcome {
    Solvable,
    Unsolvable,
    TooLarge,  // the search table reached its cap before the question was decided
    Cancelled, // SolverOptions::Cancel was set before the question was decided
};

struct SolveResult {
    SolveOutcome Outcome = SolveOutcome::Unsolvable;
    std::vector<SolverJump> Jumps;  // a winning sequence with the fewest jumps, when solvable
    bool Optimal = false;           // Jumps is proven to be the fewest possible
    SolverStats Stats;
    // Why the board is too large, or why a win found is not proven the shortest.
    std::string Message;
};

}  // namespace quorbel::solver
