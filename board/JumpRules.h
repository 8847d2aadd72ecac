// The jump rules over plain board cells: landings, making and taking back a jump, and reading a
// recorded solution step back as the jump it shows. No scene objects and no events.
// SPDX-License-Identifier: MIT
#pragma once

#include <unordered_map>
#include <vector>

#include "board/BoardJump.h"
#include "board/GridNode.h"
#include "board/JumpUndo.h"
#include "board/NodePosition.h"
#include "board/RecordPoint.h"

class JumpRules {
public:
    // The only way the rules find cells: by position. The cells are owned elsewhere.
    using CellMap = std::unordered_map<NodePosition, GridNode*>;

    JumpRules() = delete;

    // A map of the cells; throws std::invalid_argument for two cells at one position.
    static CellMap MapOf(std::vector<GridNode>& cells);

    // The cells at +X, -X, +Y, -Y of `cell` that exist in the map, in that order.
    static std::vector<GridNode*> Neighbours(const GridNode& cell, const CellMap& cells);
    // The cell halfway between a and b (coordinates halved toward zero), or nullptr.
    static GridNode* Middle(const GridNode& a, const GridNode& b, const CellMap& cells);
    // The empty cells a piece on `piece` can land on, in neighbour order: beyond each neighbour
    // that holds a piece or an obstacle, if a cell exists there and is Empty. The piece's own
    // cell is not looked at.
    static std::vector<GridNode*> Landings(const GridNode& piece, const CellMap& cells);

    // The cell changes of a jump, in the level run's order and unchecked: the start cell
    // empties, the cell jumped over loses one health (a piece at 0 leaves; an obstacle stays),
    // the landing cell takes the piece with the start cell's health.
    static JumpUndo JumpCells(GridNode& start, GridNode& over, GridNode& end);
    // Takes back JumpCells: the piece returns to the start cell with the landing cell's health,
    // the cell jumped over gains one health (a removed piece returns with health 1) and the
    // landing cell empties, with the health it had before.
    static void UndoCells(GridNode& start, GridNode& over, GridNode& end, const JumpUndo& undo);

    // A jump on a board after checking it: the piece's cell holds a piece, the landing is one of
    // its landings and the cell jumped over is the one between. Throws std::invalid_argument
    // naming the jump and what is wrong with it.
    static JumpUndo Apply(const CellMap& cells, const BoardJump& jump);
    // Takes back the jump of `undo`; throws std::invalid_argument when one of its cells is missing.
    static void Undo(const CellMap& cells, const JumpUndo& undo);

    // The recorded step of a jump just made: copies of `cells` in their order, the landed piece
    // marked Tag and every other cell Normal.
    static RecordPoint RecordStep(const std::vector<GridNode>& cells, const BoardJump& jump);
    // The jump that turns the board `before` into `step`: the step's one tagged cell is the
    // landing, and of the pieces that could land there the one whose jump leaves every cell as
    // the step shows it (status, and health of pieces). Throws std::invalid_argument saying why
    // when the step does not follow from the board by one jump.
    static BoardJump DecodeStep(const CellMap& before, const RecordPoint& step);
};
