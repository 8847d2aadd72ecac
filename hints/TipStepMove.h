// One step of a recorded solution read as a move: the cell the piece left, the cell it jumped
// over and the cell it landed on, found by comparing the board before the step with the board
// after it.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "board/GridNode.h"
#include "board/NodePosition.h"

class TipStepMove {
public:
    NodePosition From;
    NodePosition Over;
    NodePosition To;

    // The jump that turns before into after: the one cell that gained a piece is the landing,
    // and the cell two straight steps from it that lost its piece is where the piece came from,
    // over a piece or an obstacle halfway. Nothing when the boards show no such jump (a step
    // recorded by hand, a board of another shape).
    static std::optional<TipStepMove> Between(const std::vector<GridNode>& before, const std::vector<GridNode>& after);
};
