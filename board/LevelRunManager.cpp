// The level run: building boards, the press rules, landing cells, colouring plans and the win.
// SPDX-License-Identifier: MIT
#include "board/LevelRunManager.h"

#include <stdexcept>

#include "board/BoardLayout.h"
#include "board/Command_ChessCancleSelect.h"
#include "board/Command_ChessEliminate.h"
#include "board/Command_ChessSelect.h"
#include "board/GridNodeGO.h"
#include "board/JumpRules.h"
#include "board/NodeDyeGO.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/Engine.h"

using Tovrin::Core::EventArg;
using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;
using Tovrin::Core::Listener;

namespace {
GridNode* Find(const LevelRunManager::GridMap& map, NodePosition position) {
    // An absent position gives nullptr, so callers can probe coordinates off the board without a
    // check of their own.
    const auto it = map.find(position);
    return it == map.end() ? nullptr : it->second;
}
} // namespace

void LevelRunManager::Awake() {
    SingletonMono::Awake();
    // OnDestroy unbinds these same event and handler pairs; a binding added here needs its
    // counterpart there.
    EventManager::Instance().Binding(GameEvent::kEventNodePressDown, Listener(this, &LevelRunManager::NodePressDown_OnHandler));
    EventManager::Instance().Binding(GameEvent::kEventNodePressUp, Listener(this, &LevelRunManager::NodePressUp_OnHandler));
}

void LevelRunManager::Start() { mBeforeNode = nullptr; }

void LevelRunManager::OnDestroy() {
    EventManager::Instance().Unbinding(GameEvent::kEventNodePressDown, Listener(this, &LevelRunManager::NodePressDown_OnHandler));
    EventManager::Instance().Unbinding(GameEvent::kEventNodePressUp, Listener(this, &LevelRunManager::NodePressUp_OnHandler));
}

engine::Vec2 LevelRunManager::StartPos() const {
    return mGridGraph ? BoardLayout::Of(*mGridGraph).StartPos() : engine::Vec2{};
}

void LevelRunManager::RequestSound(LevelRunSound sound) {
    if (DrivesPlayer) SoundHook.Call(sound);
}

void LevelRunManager::ReportMove(const LevelRunMove& rMove) {
    if (DrivesPlayer) MoveHook.Call(rMove);
}

void LevelRunManager::RaiseMask(bool bShow) {
    // Raising is stopped by DrivesPlayer being false, lowering by mMaskShown being false. A
    // lowering with no mask up therefore triggers no event, while a repeated raise does trigger
    // again.
    if (bShow ? !DrivesPlayer : !mMaskShown) return;
    mMaskShown = bShow;
    EventManager::Instance().Trigger(GameEvent::kEventGamePlayMask, bShow);
}

void LevelRunManager::AbandonJump() {
    if (!Busy) return;
    Busy = false;
    RaiseMask(false);
}

void LevelRunManager::RefreshNode(GridNode* rNode, Behaviour behaviour, bool bNeedShowMainTex,
                                  std::shared_ptr<Command_ChessEliminate> command) {
    if (rNode == nullptr || rNode->Handler == nullptr) return;
    // The handler stores the command only for Eliminate and Shake; in other states it is let go.
    rNode->Handler->RefreshBehaviour(behaviour, bNeedShowMainTex, std::move(command));
}

// ---- Building ----

void LevelRunManager::LoadGridGraph(const GridGraph* rGridGraph) {
    if (rGridGraph == nullptr) return;
    // ReloadLevel passes the run's own copy back in; the pointer test spares copying the same
    // board again.
    if (rGridGraph != mGridGraph.get()) mGridGraph = std::make_shared<const GridGraph>(*rGridGraph);

    // Nothing may keep pointing at the cells about to be freed: the selection, the landing
    // marks and the recorded jumps all go first. A jump cut short leaves no mask behind.
    mBeforeNode = nullptr;
    mCanArriveNodes.clear();
    mOperateCommandMgr.ClearAllCommand();
    AbandonJump();

    // The old objects are marked for destruction while their cells still exist. From then on
    // RunNodeHandler::IsGone holds, so a late effect callback returns early.
    ClearGirdNodeList();
    mGridNodeDict.clear();
    mGridNodes.clear();
    mRemainingCount = 0;
    // Raised before the new cells are made, so even a load that throws below leaves earlier
    // answers stale.
    ++mPositionGeneration;

    const GridGraph& graph = *mGridGraph;
    mGridNodes.reserve(graph.gridNodes.size()); // no reallocation below: cell addresses are kept
    for (const GridNode& assetNode : graph.gridNodes) {
        // Checked before the cell is added: emplace would silently keep the first entry, leaving
        // the second cell unreachable by position.
        if (mGridNodeDict.contains(assetNode.Position)) {
            throw std::invalid_argument("board \"" + graph.AssetKey + "\" has two cells at " +
                                        assetNode.Position.ToString());
        }
        GridNode& node = mGridNodes.emplace_back(assetNode.Copy());
        mGridNodeDict.emplace(node.Position, &node);
        // Counts cells, not health: 5 Busy, 2 Obstacle and 3 Empty cells start the count at 5,
        // whatever health the pieces have.
        if (node.Status == GridStatus::Busy) ++mRemainingCount;
    }
    // A separate pass, so a duplicate position throws before any cell object is made.
    for (GridNode& node : mGridNodes) CreateGridNodeGO(node);

    mGridNodePosDict.clear();
    for (GridNodeGO* cell : mGrideNodeList) mGridNodePosDict[cell->NodeData->Position] = cell;
}

void LevelRunManager::CreateGridNodeGO(GridNode& item) {
    GridNodeGO* cell =
        GridNodeGO::Make(CellTemplate, GridParent.Get(), item, BoardLayout::Of(*mGridGraph), "LevelRunManager");
    item.GridNodeGO = cell;
    // Prefers the handler the cell already holds, then looks on its object. If neither has one,
    // Handler stays nullptr and RefreshNode skips this cell.
    item.Handler = cell->Handler != nullptr ? cell->Handler : cell->gameObject().GetComponent<RunNodeHandler>();
    cell->Reload();
    mGrideNodeList.push_back(cell);
}

void LevelRunManager::ClearGirdNodeList() {
    for (GridNodeGO* cell : mGrideNodeList) {
        // Cells already destroyed or waiting for it are passed over, so clearing twice in one
        // frame does no harm.
        if (!cell->IsDestroyed() && !cell->gameObject().IsPendingDestroy()) engine::Object::Destroy(&cell->gameObject());
    }
    mGrideNodeList.clear();
    mGridNodePosDict.clear();
    // The objects are gone at the end of the frame; the run-time cells forget them now, so the
    // cell hook skips them from here on.
    for (GridNode& node : mGridNodes) {
        node.GridNodeGO = nullptr;
        node.Handler = nullptr;
    }
}

void LevelRunManager::Undo() {
    if (Busy) return;
    // What is taken back is read first: the command may go with the undo.
    const auto* jump = dynamic_cast<const Command_ChessEliminate*>(mOperateCommandMgr.Top());
    LevelRunMove move;
    move.What = LevelRunMove::Kind::TakenBack;
    if (jump != nullptr) {
        move.Piece = jump->StartNode->Position;
        move.Over = jump->EliminateNode->Position;
        move.To = jump->EndNode->Position;
    }
    mOperateCommandMgr.Undo();
    move.Remaining = mRemainingCount;
    // After the undo, jump serves only as a flag and must not be dereferenced, since popping may
    // have released the command.
    if (jump != nullptr) ReportMove(move);
}

void LevelRunManager::ReloadLevel() {
    if (engine::Engine::TryCurrent() == nullptr || !mGridGraph) return;
    // Must come before the rebuild, while the marked cells still have handlers to refresh.
    CleariIndicator();
    mOperateCommandMgr.ClearAllCommand();
    LoadGridGraph(mGridGraph.get());
    // Plan entries sit on the cell objects, which the rebuild has just replaced, so the plan has
    // to be applied again.
    LoadDrawingBoard();
    LevelRunMove move;
    move.What = LevelRunMove::Kind::Restarted;
    move.Remaining = mRemainingCount;
    ReportMove(move);
}

void LevelRunManager::ClearLevelStatus() {
    CleariIndicator();
    mOperateCommandMgr.ClearAllCommand();
    AbandonJump();
    // Only the objects and the links to them go. The run-time cells, their map and mRemainingCount
    // keep their values until the next LoadGridGraph.
    ClearGirdNodeList();
    ++mPositionGeneration;
}

void LevelRunManager::LoadDrawingBoard() {
    if (!mGridGraph || !mGridGraph->DrawingBoard) return;
    std::unordered_map<NodePosition, const NodeDye*> plan;
    for (const NodeDye& entry : mGridGraph->DrawingBoard->DyeList) {
        // The plan is indexed by position first, which also exposes duplicates before any cell is
        // changed.
        if (!plan.emplace(entry.Position, &entry).second) {
            throw std::invalid_argument("colouring plan of board \"" + mGridGraph->AssetKey + "\" has two entries at " +
                                        entry.Position.ToString());
        }
    }
    for (GridNodeGO* cell : mGrideNodeList) {
        const NodePosition position = cell->NodeData->Position;
        const auto it = plan.find(position);
        // The check runs one way: a cell without an entry throws, while an entry without a cell is
        // ignored.
        if (it == plan.end()) {
            throw std::invalid_argument("colouring plan of board \"" + mGridGraph->AssetKey + "\" has no entry for " +
                                        position.ToString());
        }
        // Each cell gets its own copy, so the board's plan is not shared with the cells.
        cell->SetNodeDye(std::make_shared<NodeDye>(it->second->Copy()));
    }
    for (GridNodeGO* cell : mGrideNodeList) {
        // Set before Reload so the redraw sees it. Entries are attached even when UseDrawPlan is
        // false.
        cell->NodeData->UseDyePlan = UseDrawPlan;
        cell->Reload();
    }
}

// ---- Marks ----

void LevelRunManager::ClearCanArriveNodes() {
    for (GridNode* node : mCanArriveNodes) {
        if (node->Handler == nullptr) continue;
        const Behaviour state = node->Handler->Behaviour();
        // Waitting would hide the marker of a running Narrow or Enlarge clip; those cells return
        // to rest through FinishEffect when the clip ends.
        if (state != Behaviour::Narrow && state != Behaviour::Enlarge) RefreshNode(node, Behaviour::Waitting, true);
    }
    mCanArriveNodes.clear();
}

void LevelRunManager::CleariIndicator() {
    if (mBeforeNode != nullptr) RefreshNode(mBeforeNode, Behaviour::Waitting, true);
    mBeforeNode = nullptr;
    ClearCanArriveNodes();
}

// ---- Rules ----

std::vector<GridNode*> LevelRunManager::GetNeighborhood(const GridNode& rGridNode, const GridMap& rGridMap) {
    return JumpRules::Neighbours(rGridNode, rGridMap);
}

GridNode* LevelRunManager::GetMiddleNode(const GridNode& rNodeA, const GridNode& rNodeB, const GridMap& rGridMap) {
    return JumpRules::Middle(rNodeA, rNodeB, rGridMap);
}

bool LevelRunManager::JudgeGameWin() {
    // Zero pieces also counts as a win. Nothing remembers an earlier win, so every call with 0 or
    // 1 left calls the hook again.
    if (mRemainingCount > 1) return false;
    WinHook.Call();
    return true;
}

bool LevelRunManager::IsOnBoard(const GridNode* rNode) const {
    // Compares addresses, not just positions: runs share one event bus, and a cell of another run
    // can have the same coordinates.
    return rNode != nullptr && Find(mGridNodeDict, rNode->Position) == rNode;
}

// ---- Presses ----

void LevelRunManager::NodePressDown_OnHandler(const EventArg& rEventArg) {
    if (!CanPlay || Busy) return;
    // Argument order is set by RunNodeHandler::RaisePress: the cell, then its state.
    GridNode* node = rEventArg.Get<GridNode*>(0);
    const auto state = rEventArg.Get<Behaviour>(1);
    // A press from a cell of another board (one being torn down this frame) is dropped.
    if (!IsOnBoard(node)) return;
    switch (state) {
    case Behaviour::Waitting: SelectNode(node); break;
    case Behaviour::CanArrive: JumpTo(node); break;
    case Behaviour::Selecting: DropSelection(node); break;
    default: break;
    }
}

// A drag released over a landing cell reaches the run as a press-down, sent by
// RunNodeHandler::OnPointerUp.
void LevelRunManager::NodePressUp_OnHandler(const EventArg&) {}

bool LevelRunManager::DropSelection() {
    // IsOnBoard is false for nullptr, which covers the case of no selection.
    if (!CanPlay || Busy || !IsOnBoard(mBeforeNode)) return false;
    DropSelection(mBeforeNode);
    return true;
}

void LevelRunManager::DropSelection(GridNode* rNode) {
    // Run directly and not put on the undo stack, as is the select command; only jumps are
    // recorded.
    Command_ChessCancleSelect(rNode, this).Execute();
    LevelRunMove move;
    move.What = LevelRunMove::Kind::Dropped;
    move.Piece = rNode->Position;
    move.Remaining = mRemainingCount;
    ReportMove(move);
}

void LevelRunManager::SelectNode(GridNode* rNode) {
    // The old marks are reset while the list still names them; once it is reassigned they could no
    // longer be found and would stay pressable.
    ClearCanArriveNodes();
    // Assigned in place: the select command shares this very list.
    mCanArriveNodes = JumpRules::Landings(*rNode, mGridNodeDict);
    Command_ChessSelect(this, rNode, mBeforeNode, &mCanArriveNodes).Execute();
    // Updated after the command, which needs the previous selection.
    mBeforeNode = rNode;
    LevelRunMove move;
    move.What = LevelRunMove::Kind::Selected;
    move.Piece = rNode->Position;
    for (const GridNode* landing : mCanArriveNodes) move.Landings.push_back(landing->Position);
    move.Remaining = mRemainingCount;
    ReportMove(move);
}

void LevelRunManager::JumpTo(GridNode* rNode) {
    // A landing press always follows a selection; one without (raised by hand) is dropped.
    if (mBeforeNode == nullptr) return;
    // For a jump from [2, 3] to [4, 3] this is the cell at [3, 3].
    GridNode* middle = GetMiddleNode(*mBeforeNode, *rNode, mGridNodeDict);
    if (middle == nullptr) return;
    auto command = std::make_shared<Command_ChessEliminate>(this, mBeforeNode, middle, rNode);
    mOperateCommandMgr.AddCommand(command);
    // Returning from Execute does not end the jump: its completion calls come from RunNodeHandler
    // when the Eliminate or Shake clip is over.
    command->Execute();
}
