// Dropping the selection.
// SPDX-License-Identifier: MIT
#include "board/Command_ChessCancleSelect.h"

#include "board/LevelRunManager.h"

Command_ChessCancleSelect::Command_ChessCancleSelect(GridNode* rSelectedNode, LevelRunManager* rLevelRunMgr)
    : SelectedNode(rSelectedNode), mlevelRunMgr(rLevelRunMgr) {}

void Command_ChessCancleSelect::Execute() {
    LevelRunManager::RefreshNode(SelectedNode, RunNodeHandler::RunNodeBehaviour::Waitting, true);
    // The refresh above is a static call that needs no level run, so the cell goes back to
    // Waitting even when none was given; only the shared selection needs one.
    if (mlevelRunMgr == nullptr) return;
    mlevelRunMgr->ClearCanArriveNodes();
    mlevelRunMgr->mBeforeNode = nullptr;
}
