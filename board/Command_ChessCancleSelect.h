// Pressing the selected piece again: drops the selection and its landing marks.
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Command.h"

class GridNode;
class LevelRunManager;

class Command_ChessCancleSelect : public Command {
public:
    Command_ChessCancleSelect(GridNode* rSelectedNode, LevelRunManager* rLevelRunMgr);

    void Execute() override;
    // Cancels are not recorded; there is nothing to take back.
    void UnExecute() override {}

    GridNode* SelectedNode = nullptr;
    LevelRunManager* mlevelRunMgr = nullptr;
};
