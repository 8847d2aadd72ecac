// The board given to the solver: its size and its cells in board order.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "solver/SolverCell.h"

namespace quorbel::solver {

// Cells keep the order of the board they came from: the solver lists a state's jumps piece by
// piece in this order, the way a player scanning the board's cells would find them. Boards are
// drawn as board pictures through GridGraphConverter::FromPicture and ToPicture.
class SolverBoard {
public:
    int Columns = 0;
    int Rows = 0;
    std::vector<SolverCell> Cells;

    int CountPieces() const;
};

}  // namespace quorbel::solver
