// The answer of the solver for one board.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "solver/PagodaCertificate.h"
#include "solver/SolverJump.h"
#include "solver/SolverStats.h"

namespace quorbel::solver {

enum class SolveOutcome {
    Solvable,
    Unsolvable,
    TooLarge,  // the memory cap or the work cap was reached before the question was decided
    Cancelled, // SolverOptions::Cancel was set before the question was decided
};

struct SolveResult {
    SolveOutcome Outcome = SolveOutcome::Unsolvable;
    std::vector<SolverJump> Jumps;  // a winning sequence with the fewest jumps, when solvable
    bool Optimal = false;           // Jumps is proven to be the fewest possible
    SolverStats Stats;
    // When pagoda weightings proved the board unsolvable: one for every cell the last piece
    // could end on; the cells missing here are ruled out by the position class.
    std::vector<PagodaCertificate> Pagodas;
    // Why the board is too large, or why a win found is not proven the shortest.
    std::string Message;
};

}  // namespace quorbel::solver
