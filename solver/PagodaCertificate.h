// One weighting of a board's cells that shows no win can end with the last piece on one cell.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace quorbel::solver {

// A pagoda weighting: for every jump over a piece from a over b onto c, w(a) + w(b) >= w(c),
// and for every jump over an obstacle from a onto c, w(a) >= w(c). Then no jump raises the sum
// of the weights of the cells holding pieces, while every piece has health 1 (a piece that
// survives a jump over it is not covered). The win is a jump over a piece onto EndCell, so the
// two pieces before it weigh at least the least w(from) + w(over) of the jumps over a piece onto
// EndCell (its end value), and no more than the position after the first jump (of a start with
// three or more pieces, which needs two jumps at least; else the start itself). A start whose
// every first jump leaves less than the end value can never come down to a single piece on
// EndCell; since w(EndCell) is at most the end value, a start lighter than w(EndCell) never
// can either. Weights may be negative. Anyone can check it from the board alone.
struct PagodaCertificate {
    int EndCell = -1;                  // board index of the cell the last piece cannot end on
    std::vector<std::int64_t> Weights; // by board index; 0 on obstacles and hidden cells
};

} // namespace quorbel::solver
