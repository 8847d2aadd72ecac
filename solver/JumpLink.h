// One possible jump line on a board: from a free cell, over its neighbour, onto the cell beyond.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace quorbel::solver {

// Precomputed per free cell and direction so that move generation is two mask tests.
struct JumpLink {
    std::uint64_t OverBit = 0;   // the free cell jumped over, or 0 when it is an obstacle
    std::uint64_t LandBit = 0;   // the free landing cell, or 0 when there is no such line
    std::int16_t OverCell = -1;  // board index (into SolverBoard::Cells) of the cell jumped over
    std::int8_t Over = -1;       // free-cell index of the cell jumped over, -1 for an obstacle
    std::int8_t Land = -1;       // free-cell index of the landing cell, -1 when there is none

    bool Exists() const { return LandBit != 0; }
    bool OverObstacle() const { return Exists() && OverBit == 0; }
};

}  // namespace quorbel::solver
