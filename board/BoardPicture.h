// The text picture of a board, shared by tests, the level plan, the solver tools and the editor.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/GridGraph.h"
#include "board/GridNode.h"

// One line per row, the top row (largest Y) first, one token per cell from X = 0, tokens
// separated by blanks:
//   .  an empty cell            o  a piece of health 1      2, 3, ... a piece of that health
//   x  an obstacle              #  a hidden cell            -  no cell at this position
// Example, a piece beside a weakened piece and an obstacle over a gap:
//   o 2 . x
//   - # . .
// Blank lines are skipped (they still count for line numbers in errors).
class BoardPicture {
public:
    BoardPicture() = delete;

    // A board of Column x Row cells as drawn, listed column by column (X outer, Y inner) as the
    // level editor lays them out; non-piece cells get health 1; every other field keeps its
    // default. Throws BoardPictureError naming the line and column of the first fault.
    static GridGraph Parse(std::string_view picture);

    // The picture of the cells of a Column x Row board, every line ending in '\n'; the inverse
    // of Parse. Only status and a piece's health are drawn. Throws std::invalid_argument for
    // what the picture cannot show: a cell outside the board, two cells at one position, a
    // piece whose health is below 1 or a status outside the enumeration.
    static std::string Print(const std::vector<GridNode>& cells, std::int32_t columns, std::int32_t rows);
    static std::string Print(const GridGraph& rGridGraph);
};
