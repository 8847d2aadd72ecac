// Seeded random boards with pieces of mixed health, obstacles and hidden or missing cells, for tests.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "solver/SolverBoard.h"

namespace quorbel::solver::testing {

struct RandomBoardShape {
    int Columns = 4;
    int Rows = 4;
    int Pieces = 4;
    int Obstacles = 1;
    int Hidden = 1;   // half of them become missing positions instead of Hide cells
    int MaxHealth = 2;
};

// Places the cells at random from `seed`; the board may or may not be winnable.
SolverBoard MakeRandomBoard(const RandomBoardShape& shape, std::uint32_t seed);

}  // namespace quorbel::solver::testing
