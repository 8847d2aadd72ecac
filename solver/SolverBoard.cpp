// Counting a solver board's pieces.
// SPDX-License-Identifier: MIT
#include "solver/SolverBoard.h"

namespace quorbel::solver {

int SolverBoard::CountPieces() const {
    int count = 0;
    for (const auto& cell : Cells) count += cell.Kind == CellKind::Piece ? 1 : 0;
    return count;
}

}  // namespace quorbel::solver
