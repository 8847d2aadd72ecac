// One level's board (data asset): layout numbers, cells, optional colouring plan and recorded
// solution, and the level's story word keys.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/DrawingBoard.h"
#include "board/DyeSelectInfo.h"
#include "board/GridNode.h"
#include "board/RecordChess.h"

class GridGraph {
public:
    // Layout (布局参数).
    std::int32_t ID = 0;
    std::int32_t Row = 5;    // extent in Y
    std::int32_t Column = 5; // extent in X
    float Scale = 1.5f;      // uniform local scale of every cell's scene object
    float UnitLength = 1.5f; // cell size in board units
    float Gap = 0.5f;        // space between neighbouring cells
    // The cells, in any order; no two share a position.
    std::vector<GridNode> gridNodes;

    // Colouring plan (配色方案): stored as an asset key (empty for none); the reader also loads
    // the plan itself. A board made in memory may hold a plan without a key.
    std::string DrawingBoardKey;
    std::shared_ptr<::DrawingBoard> DrawingBoard;

    // Recorded solution (提示方案): key and loaded object as above; without it there are no hints.
    std::string RecordChessPlanKey;
    std::shared_ptr<RecordChess> RecordChessPlan;

    // Story words (话语模块): keys into the level-words string table.
    bool IsEnableStartWord = false;
    bool IsEnableDyeSelect = false;
    std::string StartWord; // empty for none
    ::DyeSelectInfo DyeSelectInfo;
    std::vector<std::string> RandomWords;
    std::string WinWord = "恭喜你胜利了";

    // Run time only: the key the board was loaded from (empty when made in memory).
    std::string AssetKey;
};
