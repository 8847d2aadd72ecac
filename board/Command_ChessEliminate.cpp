// A jump: the cells' new statuses, their effects, the completion after the jumped cell's effect,
// and the exact undo.
// SPDX-License-Identifier: MIT
#include "board/Command_ChessEliminate.h"

#include "board/GridNode.h"
#include "board/GridNodeGO.h"
#include "board/JumpRules.h"
#include "board/LevelRunManager.h"

using Behaviour = RunNodeHandler::RunNodeBehaviour;

Command_ChessEliminate::Command_ChessEliminate(LevelRunManager* rLevelRunMgr, GridNode* rStartNode,
                                               GridNode* rEliminateNode, GridNode* rEndNode)
    : levelRunMgr(rLevelRunMgr), StartNode(rStartNode), EliminateNode(rEliminateNode), EndNode(rEndNode),
      HasActualEliminate(rEliminateNode != nullptr && rEliminateNode->Status == GridStatus::Busy) {}

namespace {
// The colouring-plan entry moves with the piece: `to` takes `from`'s entry object.
void CarryDye(GridNode* from, GridNode* to) {
    // `from` keeps its pointer, so afterwards both cells share one entry object. That does not
    // tint the cell left behind once it is no longer Busy, because GridHelp::HasPlanColor accepts
    // only Busy cells.
    if (from == nullptr || to == nullptr || from->GridNodeGO == nullptr || to->GridNodeGO == nullptr) return;
    to->GridNodeGO->SetNodeDye(from->GridNodeGO->NodeDye());
}
} // namespace

void Command_ChessEliminate::Execute() {
    mUndo = JumpRules::JumpCells(*StartNode, *EliminateNode, *EndNode);
    // The generation counts changes, not positions: UnExecute raises it as well and never puts the
    // old number back.
    ++levelRunMgr->mPositionGeneration;
    if (levelRunMgr->UseDrawPlan) CarryDye(StartNode, EndNode);

    LevelRunManager::RefreshNode(StartNode, Behaviour::Narrow, true);
    LevelRunManager::RefreshNode(EndNode, Behaviour::Enlarge, true);

    // Raised before the jumped cell's effect starts, because both completions return at once while
    // it is false. One that arrived before this line would be dropped, leaving Busy set and the
    // mask up.
    mAwaitingCompletion = true;
    levelRunMgr->RaiseMask(true);
    levelRunMgr->Busy = true;

    // Decided in the constructor, before JumpCells ran: a piece on its last health may already be
    // Empty here, and testing its status now would take it for an obstacle.
    if (HasActualEliminate) {
        LevelRunManager::RefreshNode(EliminateNode, Behaviour::Eliminate, true, shared_from_this());
    } else {
        // The difference points the way the piece travels and has to be set before the shake
        // starts. An obstacle at [2, 3] with the landing cell at [3, 3] gives (1, 0).
        if (EliminateNode->Handler != nullptr) EliminateNode->Handler->SetShakeRotation(EndNode->Position - EliminateNode->Position);
        LevelRunManager::RefreshNode(EliminateNode, Behaviour::Shake, true, shared_from_this());
    }
    levelRunMgr->ClearCanArriveNodes();
    levelRunMgr->RequestSound(LevelRunSound::Eliminate);
}

void Command_ChessEliminate::ExecuteAfter_Has() {
    if (!mAwaitingCompletion) return;
    mAwaitingCompletion = false;
    // A piece jumped at health 2 is left with 1 and still counts; only one at 0 is counted out.
    // The flag is set only when the count really went down, so undo adds back no more than was
    // taken.
    if (EliminateNode->Health == 0 && levelRunMgr->mRemainingCount > 0) {
        --levelRunMgr->mRemainingCount;
        HasLevelCountReduce = true;
    }
    levelRunMgr->mBeforeNode = nullptr;
    levelRunMgr->Busy = false;
    // Reported after the count is lowered, since the move carries the new remaining number, and
    // after Busy is cleared, so the hook meets a finished jump. The mask drops last, once the win
    // is judged.
    ReportJump();
    levelRunMgr->JudgeGameWin();
    levelRunMgr->RaiseMask(false);
}

void Command_ChessEliminate::ExecuteAfter_None() {
    if (!mAwaitingCompletion) return;
    mAwaitingCompletion = false;
    levelRunMgr->mBeforeNode = nullptr;
    levelRunMgr->Busy = false;
    ReportJump();
    levelRunMgr->RaiseMask(false);
}

void Command_ChessEliminate::ReportJump() {
    LevelRunMove move;
    move.What = LevelRunMove::Kind::Jumped;
    move.Piece = StartNode->Position;
    move.Over = EliminateNode->Position;
    move.To = EndNode->Position;
    move.OverObstacle = !HasActualEliminate;
    // Zero can mean a removed piece or an obstacle; OverObstacle tells the two apart.
    move.OverHealth = HasActualEliminate ? EliminateNode->Health : 0;
    move.Remaining = levelRunMgr->mRemainingCount;
    levelRunMgr->ReportMove(move);
}

void Command_ChessEliminate::UnExecute() {
    levelRunMgr->CleariIndicator();
    JumpRules::UndoCells(*StartNode, *EliminateNode, *EndNode, mUndo);
    ++levelRunMgr->mPositionGeneration;
    if (levelRunMgr->UseDrawPlan) CarryDye(EndNode, StartNode);
    // Clearing the flag along with the count lets the same command be executed again and start
    // from a clean state.
    if (HasLevelCountReduce) {
        ++levelRunMgr->mRemainingCount;
        HasLevelCountReduce = false;
    }
    LevelRunManager::RefreshNode(StartNode, Behaviour::Waitting, true);
    LevelRunManager::RefreshNode(EliminateNode, Behaviour::Waitting, true);
    LevelRunManager::RefreshNode(EndNode, Behaviour::Waitting, true);
}
