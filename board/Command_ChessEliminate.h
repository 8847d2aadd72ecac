// One jump: the piece moves from StartNode over EliminateNode onto EndNode. Execution starts the
// cells' effects; the jump completes when the jumped cell's effect ends.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "board/Command.h"
#include "board/JumpUndo.h"

class GridNode;
class LevelRunManager;

class Command_ChessEliminate : public Command, public std::enable_shared_from_this<Command_ChessEliminate> {
public:
    // Made through std::make_shared: execution hands the command itself to the jumped cell.
    Command_ChessEliminate(LevelRunManager* rLevelRunMgr, GridNode* rStartNode, GridNode* rEliminateNode,
                           GridNode* rEndNode);

    void Execute() override;
    // Puts the three cells back as they were before Execute; plays no effect and no sound.
    void UnExecute() override;

    // Completion after the elimination effect of a jumped piece: counts the piece out if it was
    // removed and judges the win.
    void ExecuteAfter_Has();
    // Completion after an obstacle's shake.
    void ExecuteAfter_None();

    // True from Execute until the jump's completion has run.
    bool AwaitingCompletion() const { return mAwaitingCompletion; }

    LevelRunManager* levelRunMgr = nullptr;
    GridNode* StartNode = nullptr;
    GridNode* EliminateNode = nullptr;
    GridNode* EndNode = nullptr;
    // The cell jumped over held a piece when the command was made.
    bool HasActualEliminate = false;
    // The jump removed that piece and lowered the level run's piece count.
    bool HasLevelCountReduce = false;

private:
    // Tells the level run's move hook about the completed jump.
    void ReportJump();

    // A completion arriving twice for one execution (an effect replayed by hand) is ignored, so
    // the piece count can never be lowered twice.
    bool mAwaitingCompletion = false;
    // What the cell changes of the last execution need to be taken back.
    JumpUndo mUndo;
};
