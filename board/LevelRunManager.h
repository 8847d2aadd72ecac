// Plays one level: builds the board's cells, turns presses into select, cancel and jump
// commands, keeps the undo stack, counts the pieces left and reports the win.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/GridGraph.h"
#include "board/GridNode.h"
#include "board/LevelRunMove.h"
#include "board/LevelRunSound.h"
#include "board/NodePosition.h"
#include "board/OperateCommandMgr.h"
#include "board/RunNodeHandler.h"
#include "core/EventArg.h"
#include "core/HookList.h"
#include "core/SingletonMono.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vec2.h"

class GridNodeGO;
class Command_ChessEliminate;

class LevelRunManager : public Tovrin::Core::SingletonMono<LevelRunManager> {
public:
    using GridMap = std::unordered_map<NodePosition, GridNode*>;
    using Behaviour = RunNodeHandler::RunNodeBehaviour;

    // Hooks the later layers attach to. Each run has its own: a second run (a replay, the
    // editor, a check) never reaches the listeners of the player's run. They are called at fixed
    // points with fixed values and nothing they return is used. Attachers add a listener when
    // they come up and remove it with its token when they go (also from inside a call).
    // The sound a move asks for: Selected when a piece is selected, Eliminate when a jump's
    // execution ends. Called only while the run drives the player.
    Tovrin::Core::HookList<LevelRunSound> SoundHook;
    // Called by JudgeGameWin when a completed elimination leaves at most one piece.
    Tovrin::Core::HookList<> WinHook;
    // What each move did, once it is done (a jump when its effects end, before the win is
    // judged); the game tells it to players who cannot see the board. Called only while the
    // run drives the player.
    Tovrin::Core::HookList<const LevelRunMove&> MoveHook;

    // Set while this is the run the player plays: its jumps raise the gameplay input mask
    // (kEventGamePlayMask) and it asks for sounds. A run played beside it clears this; its
    // win still reaches its own win listeners. A mask raised before the change is still lowered.
    bool DrivesPlayer = true;

    // Set in the scene editor.
    bool UseDrawPlan = false;               // pieces carry their colouring-plan entry
    engine::Template CellTemplate;          // makes one cell object (GridNodeGO, RunNodeHandler, ...)
    engine::Ref<engine::GameObject> GridParent; // cells go under it; its origin is the board centre

    // Presses are handled only while set; the game manager clears it while paused or stopped.
    bool CanPlay = true;
    // A jump's effects are playing; presses are ignored until it completes.
    bool Busy = false;

    // Builds the board from a copy of rGridGraph (nullptr does nothing). Empties the undo stack
    // and drops the selection first, so nothing refers to the previous board's cells.
    void LoadGridGraph(const GridGraph* rGridGraph);
    void LoadGridGraph(const GridGraph& rGridGraph) { LoadGridGraph(&rGridGraph); }
    // Restarts the current board and applies its colouring plan.
    void ReloadLevel();
    // The player's undo (a key, the undo button): takes back the last jump, but does nothing
    // while a jump is playing (Busy), whose effects would otherwise finish on a board that no
    // longer holds it. Every undo the player can reach goes through here.
    void Undo();
    // The player's Escape: drops the selection, as a second press on the piece does. False when
    // nothing is selected, or while presses are not handled (paused, or a jump playing).
    bool DropSelection();
    // Clears the marks and the undo stack and destroys the cells' objects.
    void ClearLevelStatus();
    // Gives every cell a copy of the board's colouring-plan entry for its position.
    void LoadDrawingBoard();
    // Landing cells back to resting (except those playing the jump's leave/arrive effects).
    void ClearCanArriveNodes();
    // The selected cell and the landing cells back to resting; the selection is dropped.
    void CleariIndicator();

    // The cells at +X, -X, +Y, -Y that exist in the map, in that order.
    static std::vector<GridNode*> GetNeighborhood(const GridNode& rGridNode, const GridMap& rGridMap);
    // The cell halfway between the two (coordinates halved toward zero), or nullptr.
    static GridNode* GetMiddleNode(const GridNode& rNodeA, const GridNode& rNodeB, const GridMap& rGridMap);

    // With at most one piece left, calls the win hook and returns true.
    bool JudgeGameWin();

    // Makes one cell's object from the template, places it by the board layout and links it.
    void CreateGridNodeGO(GridNode& item);
    // Destroys every cell object (at the end of the frame) and unlinks the run-time cells.
    void ClearGirdNodeList();

    // Bus handlers.
    void NodePressDown_OnHandler(const Tovrin::Core::EventArg& rEventArg);
    void NodePressUp_OnHandler(const Tovrin::Core::EventArg& rEventArg);

    // State, read-only to other callers.
    const GridGraph* GetGridGraph() const { return mGridGraph.get(); }
    const std::vector<GridNode>& GridNodes() const { return mGridNodes; }
    const GridMap& GridNodeDict() const { return mGridNodeDict; }
    const std::vector<GridNodeGO*>& GrideNodeList() const { return mGrideNodeList; }
    const std::unordered_map<NodePosition, GridNodeGO*>& GridNodePosDict() const { return mGridNodePosDict; }
    GridNode* BeforeNode() const { return mBeforeNode; }
    const std::vector<GridNode*>& CanArriveNodes() const { return mCanArriveNodes; }
    std::uint32_t RemainingCount() const { return mRemainingCount; }
    // Grows at every change of what the cells hold: a board built or cleared, a jump made or
    // taken back. Work about one position (a background proof) is stamped with it, so an
    // answer about an earlier position is recognised as stale.
    std::uint64_t PositionGeneration() const { return mPositionGeneration; }
    OperateCommandMgr& GetOperateCommandMgr() { return mOperateCommandMgr; }
    // The board layout's start position: the centre of cell (0, 0). Zero without a board.
    engine::Vec2 StartPos() const;

    // The cell hook: puts a run-time cell into a state; skipped for an absent cell or handler.
    static void RefreshNode(GridNode* rNode, Behaviour behaviour, bool bNeedShowMainTex,
                            std::shared_ptr<Command_ChessEliminate> command = nullptr);

protected:
    // Runs when the component is created: binds the press events.
    void Awake() override;
    // Runs before the first frame.
    void Start() override;
    // Runs when the component is destroyed: unbinds the press events.
    void OnDestroy() override;

private:
    friend class Command_ChessSelect;
    friend class Command_ChessCancleSelect;
    friend class Command_ChessEliminate;

    void SelectNode(GridNode* rNode);
    // Lets the selection on rNode go and reports it.
    void DropSelection(GridNode* rNode);
    void JumpTo(GridNode* rNode);
    bool IsOnBoard(const GridNode* rNode) const;
    // Clears Busy and takes the input mask down if a jump was cut short by a rebuild.
    void AbandonJump();
    // The input mask goes up only while the run drives the player, and down only if it went up.
    void RaiseMask(bool bShow);
    // Calls the sound hook while the run drives the player.
    void RequestSound(LevelRunSound sound);
    // Calls the move hook while the run drives the player.
    void ReportMove(const LevelRunMove& rMove);

    std::shared_ptr<const GridGraph> mGridGraph; // a copy: the asset itself is only read
    std::vector<GridNode> mGridNodes;            // reserved per board, so cell addresses stay put
    GridMap mGridNodeDict;
    std::vector<GridNodeGO*> mGrideNodeList;
    std::unordered_map<NodePosition, GridNodeGO*> mGridNodePosDict;
    GridNode* mBeforeNode = nullptr;
    std::vector<GridNode*> mCanArriveNodes;
    std::uint32_t mRemainingCount = 0;
    OperateCommandMgr mOperateCommandMgr;
    bool mMaskShown = false; // this run raised the input mask and has not lowered it yet
    std::uint64_t mPositionGeneration = 0;
};
