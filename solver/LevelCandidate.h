// One generated board with its solution and how hard it is to find.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "solver/SolverBoard.h"
#include "solver/SolverJump.h"

namespace quorbel::solver {

struct LevelCandidate {
    std::uint32_t Seed = 0;
    SolverBoard Board;
    std::vector<SolverJump> Solution;  // fewest jumps
    bool Optimal = false;
    int FirstMoves = 0;       // legal jumps at the start
    int DeadFirstMoves = 0;   // of those, the ones after which the level can no longer be won
    std::uint64_t SearchNodes = 0;  // positions searched to find any win from the start
    double Difficulty = 0.0;  // higher is harder; see LevelGenerator::Rate
};

}  // namespace quorbel::solver
