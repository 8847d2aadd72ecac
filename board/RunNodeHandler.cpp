// Cell states: marker objects, effect clips, press events and the jump's completion calls.
// SPDX-License-Identifier: MIT
#include "board/RunNodeHandler.h"

#include "board/Command_ChessEliminate.h"
#include "board/GridInteractCtrl.h"
#include "board/GridNode.h"
#include "board/GridNodeGO.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"

using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;

// Holds one cell's state and shows it as markers, redraws and effect clips. A state enters through
// RefreshBehaviour; when an effect clip ends, the event subscribed in OnEnable puts the cell back
// to rest and, after an elimination or a shake, hands control to the jump kept from that call.
// Pointer events go the other way, onto the event bus as the cell and its present state, from
// which the level run picks the command. The cell data is read through mGridNodeGo on each use,
// not cached here.
GridNode* RunNodeHandler::GetGridNode() const { return mGridNodeGo ? mGridNodeGo->NodeData : nullptr; }

void RunNodeHandler::Awake() {
    mRunNodeBehaviour = RunNodeBehaviour::Waitting;
    SetMarkers(false, false, false, false, false, false);
}

void RunNodeHandler::OnEnable() {
    if (mGridInteractCtrl == nullptr) return;
    mGridInteractCtrl->BrokenAnimPlayOver_Event.Subscribe(this, [this] { BrokenAnimPlayOver_Event(); });
    mGridInteractCtrl->NarrowAnimPlayOver_Event.Subscribe(this, [this] { NarrowAnimPlayOver_Event(); });
    mGridInteractCtrl->EnlargeAnimPlayOver_Event.Subscribe(this, [this] { EnlargeAnimPlayOver_Event(); });
    mGridInteractCtrl->ShakeAnimPlayerOver_Event.Subscribe(this, [this] { ShakeAnimPlayOver_Event(); });
}

void RunNodeHandler::OnDisable() {
    // On teardown the effect player may be destroyed before this component, so its events are left
    // alone then.
    if (mGridInteractCtrl == nullptr || mGridInteractCtrl->IsDestroyed()) return;
    mGridInteractCtrl->BrokenAnimPlayOver_Event.Unsubscribe(this);
    mGridInteractCtrl->NarrowAnimPlayOver_Event.Unsubscribe(this);
    mGridInteractCtrl->EnlargeAnimPlayOver_Event.Unsubscribe(this);
    mGridInteractCtrl->ShakeAnimPlayerOver_Event.Unsubscribe(this);
}

bool RunNodeHandler::IsGone() const {
    // Destroying takes effect at the end of the frame, so an object already marked for it counts
    // as gone; a clip ending in that same frame then changes nothing.
    return mGridNodeGo == nullptr || mGridNodeGo->IsDestroyed() || mGridNodeGo->IsPendingDestroy() ||
           gameObject().IsPendingDestroy();
}

engine::GameObject* RunNodeHandler::Marker(engine::Ref<engine::GameObject>& marker, CellExtras::Extra extra) {
    // One that was never made is made now (the cell's parts hand it over); one made and then
    // destroyed stays gone.
    if (!marker && !marker.IsDestroyed() && mGridNodeGo != nullptr) mGridNodeGo->MakeExtra(extra);
    return marker.Get();
}

void RunNodeHandler::SetMarkers(bool select, bool canArrive, bool eliminate, bool narrow, bool enlarge, bool shake) {
    // A marker not made yet is hidden already: it is made only to be shown.
    auto set = [this](engine::Ref<engine::GameObject>& marker, CellExtras::Extra extra, bool on) {
        if (engine::GameObject* object = on ? Marker(marker, extra) : marker.Get()) object->SetActive(on);
    };
    set(SelectGo, CellExtras::Extra::Select, select);
    set(CanArriveGo, CellExtras::Extra::CanArrive, canArrive);
    set(EliminateGo, CellExtras::Extra::Eliminate, eliminate);
    set(NarrowGo, CellExtras::Extra::Narrow, narrow);
    set(EnlargeGo, CellExtras::Extra::Enlarge, enlarge);
    set(ShakeGo, CellExtras::Extra::Shake, shake);
}

void RunNodeHandler::RefreshBehaviour(RunNodeBehaviour runNodeBehaviour, bool bNeedShowMainTex,
                                      std::shared_ptr<Command_ChessEliminate> command) {
    if (IsGone()) return; // the board was cleared
    mRunNodeBehaviour = runNodeBehaviour;
    auto redraw = [&] {
        mGridNodeGo->Reload();
        mGridNodeGo->DisplayMainTexBg(bNeedShowMainTex);
    };
    auto play = [&](std::string_view clip) {
        mGridNodeGo->ShowBoard();
        if (mGridInteractCtrl) mGridInteractCtrl->PlayAnimation(clip);
    };
    switch (runNodeBehaviour) {
    case RunNodeBehaviour::Selecting:
        SetMarkers(true, false, false, false, false, false);
        redraw();
        break;
    case RunNodeBehaviour::CanArrive:
        SetMarkers(false, true, false, false, false, false);
        redraw();
        break;
    case RunNodeBehaviour::Waitting:
        SetMarkers(false, false, false, false, false, false);
        redraw();
        break;
    case RunNodeBehaviour::Eliminate:
        SetMarkers(false, false, true, false, false, false);
        mCommand_ChessEliminate = std::move(command);
        // A piece that is still on the board after the jump (it had health to spare) is only
        // knocked; one that is gone breaks apart.
        play(mGridNodeGo->NodeData != nullptr && mGridNodeGo->NodeData->Status == GridStatus::Busy
                 ? GridInteractCtrl::kClipHit
                 : GridInteractCtrl::kClipBroken);
        break;
    case RunNodeBehaviour::Narrow:
        SetMarkers(false, false, false, true, false, false);
        play(GridInteractCtrl::kClipNarrow);
        break;
    case RunNodeBehaviour::Enlarge:
        SetMarkers(false, false, false, false, true, false);
        play(GridInteractCtrl::kClipEnlarge);
        break;
    case RunNodeBehaviour::Shake:
        // The shake state is the one that lights two markers.
        SetMarkers(false, false, true, false, false, true);
        mCommand_ChessEliminate = std::move(command);
        play(GridInteractCtrl::kClipShake);
        break;
    default: break; // stored, nothing else changes
    }
}

void RunNodeHandler::SetShakeRotation(NodePosition nodePosition) {
    float degrees = 0.0f;
    if (nodePosition == NodePosition{1, 0}) {
        degrees = 0.0f;
    } else if (nodePosition == NodePosition{0, 1}) {
        degrees = 90.0f;
    } else if (nodePosition == NodePosition{-1, 0}) {
        degrees = 180.0f;
    } else if (nodePosition == NodePosition{0, -1}) {
        degrees = 270.0f;
    } else {
        return;
    }
    engine::GameObject* shake = Marker(ShakeGo, CellExtras::Extra::Shake);
    if (shake == nullptr) return;
    // A world rotation: the parent's turn is taken off the local one.
    const engine::Transform* parent = shake->GetTransform().Parent();
    const float parentDegrees = parent ? parent->RotationZ() : 0.0f;
    shake->GetTransform().localRotationZ = degrees - parentDegrees;
}

bool RunNodeHandler::IsPressable() const {
    const GridNode* node = GetGridNode();
    if (node == nullptr) return false;
    switch (node->Status) {
    // A piece answers in any state, and the level run drops the presses that come during effects;
    // an empty cell answers just while it is marked as a landing.
    case GridStatus::Busy: return true;
    case GridStatus::Empty: return mRunNodeBehaviour == RunNodeBehaviour::CanArrive;
    default: return false;
    }
}

void RunNodeHandler::RaisePress(std::int64_t nMsgCode) const {
    if (!IsActiveAndEnabled() || !IsPressable()) return;
    // The order, cell then state, is what NodePressDown_OnHandler reads back as arguments 0 and 1.
    EventManager::Instance().Trigger(nMsgCode, GetGridNode(), mRunNodeBehaviour);
}

void RunNodeHandler::OnPointerDown(const engine::PointerEventData&) { RaisePress(GameEvent::kEventNodePressDown); }

void RunNodeHandler::OnPointerUp(const engine::PointerEventData& data) {
    RaisePress(GameEvent::kEventNodePressUp);
    // A piece dragged from here and let go over one of its landing cells: that cell is pressed,
    // as a tap on it would, so the level run sees the same presses either way.
    if (mRunNodeBehaviour != RunNodeBehaviour::Selecting || IsGone()) return;
    // The pointer may be over a child object of a cell, so the search climbs to the nearest
    // handler. It stops there even if that cell is no landing.
    for (engine::GameObject* g = data.over; g != nullptr; g = g->Parent()) {
        auto* landing = g->GetComponent<RunNodeHandler>();
        if (landing == nullptr) continue;
        // The landing cell raises the press under its own state, CanArrive, which the level run
        // turns into the jump from the selected cell.
        if (landing != this && landing->Behaviour() == RunNodeBehaviour::CanArrive) landing->OnPointerDown(data);
        return;
    }
}

void RunNodeHandler::FinishEffect() { RefreshBehaviour(RunNodeBehaviour::Waitting, true); }

void RunNodeHandler::BrokenAnimPlayOver_Event() {
    if (IsGone()) return;
    // Held locally: the completion may clear or rebuild the board, and with it the undo stack.
    const std::shared_ptr<Command_ChessEliminate> command = mCommand_ChessEliminate;
    // The cell rests before the jump completes: afterwards the board may be gone, and a late reset
    // would wipe a state the completion has set.
    FinishEffect();
    if (command) command->ExecuteAfter_Has();
}

void RunNodeHandler::ShakeAnimPlayOver_Event() {
    if (IsGone()) return;
    const std::shared_ptr<Command_ChessEliminate> command = mCommand_ChessEliminate;
    FinishEffect();
    if (command) command->ExecuteAfter_None();
}

void RunNodeHandler::NarrowAnimPlayOver_Event() {
    if (IsGone()) return;
    // No call back into the jump here: its completion waits on the clip of the cell jumped over.
    FinishEffect();
}

void RunNodeHandler::EnlargeAnimPlayOver_Event() {
    if (IsGone()) return;
    FinishEffect();
}
