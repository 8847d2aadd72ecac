// Turns a board asset into a solver board, and a solver's winning jumps into a recorded solution.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/GridGraph.h"
#include "board/RecordChess.h"
#include "solver/SolverBoard.h"
#include "solver/SolverJump.h"

namespace quorbel::solver {

class GridGraphConverter {
public:
    // The cells in the asset's order, so jump order and cell indices match the level run's.
    static SolverBoard ToSolverBoard(const GridGraph& rGridGraph);

    // A new board asset with the cells of `board` in its order (defaults elsewhere).
    static GridGraph ToGridGraph(const SolverBoard& board);

    // One step per jump: the whole board after that jump, replayed on copies of the asset's
    // cells by the level run's jump rules, with the piece that has just landed marked Tag and
    // every other cell Normal. Throws std::logic_error for a jump the rules forbid.
    static RecordChess ToRecordChess(const GridGraph& rGridGraph, const std::vector<SolverJump>& jumps);

    // A solver board from a board picture (board/BoardPicture.h), cells in the picture's order.
    // Throws BoardPictureError naming the line and column of a bad cell.
    static SolverBoard FromPicture(std::string_view picture);
    // The board picture of a solver board.
    static std::string ToPicture(const SolverBoard& board);

    // "[x, y]" of a cell of the asset.
    static std::string PositionText(const GridGraph& rGridGraph, int cellIndex);
};

}  // namespace quorbel::solver
