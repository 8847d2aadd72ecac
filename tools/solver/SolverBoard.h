// The board given to the solver: its size and its cells in board order, with a text picture form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/solver/SolverCell.h"

namespace quorbel::solver {

// Cells keep the order of the board they came from: the solver lists a state's jumps piece by
// piece in this order, the way a player scanning the board's cells would find them.
class SolverBoard {
public:
    int Columns = 0;
    int Rows = 0;
    std::vector<SolverCell> Cells;

    // Reads a picture: one line per row, the top row (largest Y) first, one token per cell
    // separated by blanks: "." empty, "o" a piece of health 1, "2".."9" a piece of that health,
    // "x" an obstacle, "#" a hidden cell, "-" a position missing from the board.
    // Cells are listed column by column (X outer, Y inner), as the level editor lays them out.
    // Throws std::invalid_argument naming the line and column of a bad token.
    static SolverBoard FromPicture(std::string_view picture);

    // The inverse of FromPicture for boards whose healths are below 10.
    std::string ToPicture() const;

    int CountPieces() const;
};

}  // namespace quorbel::solver
