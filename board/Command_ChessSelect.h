// Selecting a piece: marks it and its landing cells and moves the level run's selection to it.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "board/Command.h"

class GridNode;
class LevelRunManager;

class Command_ChessSelect : public Command {
public:
    Command_ChessSelect(LevelRunManager* rLevelRunMgr, GridNode* rSelectNode, GridNode* rWaitNode,
                        std::vector<GridNode*>* rCanArriveNodes);

    void Execute() override;
    // Selections are not recorded, so nothing calls this in play; it hands the selection back.
    void UnExecute() override;

    LevelRunManager* levelRunMgr = nullptr;
    GridNode* SelectNode = nullptr; // the cell pressed
    GridNode* WaitNode = nullptr;   // the cell selected before, or nullptr
    // The level run's own landing list, shared rather than copied.
    std::vector<GridNode*>* CanArriveNodes = nullptr;
};
