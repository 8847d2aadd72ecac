// Selecting a piece: its marker, the previous selection's release and the landing marks.
// SPDX-License-Identifier: MIT
#include "board/Command_ChessSelect.h"

#include "board/LevelRunManager.h"

using Behaviour = RunNodeHandler::RunNodeBehaviour;

Command_ChessSelect::Command_ChessSelect(LevelRunManager* rLevelRunMgr, GridNode* rSelectNode, GridNode* rWaitNode,
                                         std::vector<GridNode*>* rCanArriveNodes)
    : levelRunMgr(rLevelRunMgr), SelectNode(rSelectNode), WaitNode(rWaitNode), CanArriveNodes(rCanArriveNodes) {}

void Command_ChessSelect::Execute() {
    if (levelRunMgr != nullptr) levelRunMgr->RequestSound(LevelRunSound::Selected);
    LevelRunManager::RefreshNode(SelectNode, Behaviour::Selecting, false);
    // When the pressed cell is also the one selected before, this is skipped; otherwise Waitting
    // would replace the Selecting state just given to it.
    if (WaitNode != nullptr && WaitNode != SelectNode) LevelRunManager::RefreshNode(WaitNode, Behaviour::Waitting, true);
    if (CanArriveNodes != nullptr) {
        // The list is read through the pointer at this moment, so it must hold the landing cells
        // of SelectNode before Execute is called.
        for (GridNode* node : *CanArriveNodes) LevelRunManager::RefreshNode(node, Behaviour::CanArrive, false);
    }
    if (levelRunMgr != nullptr) levelRunMgr->mBeforeNode = SelectNode;
}

void Command_ChessSelect::UnExecute() {
    LevelRunManager::RefreshNode(SelectNode, Behaviour::Waitting, true);
    LevelRunManager::RefreshNode(WaitNode, Behaviour::Selecting, true);
    if (levelRunMgr != nullptr) {
        levelRunMgr->ClearCanArriveNodes();
        // WaitNode is nullptr when nothing was selected before, which leaves the level run without
        // a selection, as it was before Execute.
        levelRunMgr->mBeforeNode = WaitNode;
    }
}
