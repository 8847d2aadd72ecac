// A board cell's behaviour: its state with the marker objects and effects that show it, its
// press events, and the call back into the jump when an elimination or shake effect ends.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "board/CellExtras.h"
#include "board/NodePosition.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

class Command_ChessEliminate;
class GridInteractCtrl;
class GridNode;
class GridNodeGO;

class RunNodeHandler : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class RunNodeBehaviour : std::int32_t {
        Selecting = 0, // this cell's piece is the selected one
        CanArrive = 1, // this empty cell is a landing cell of the selected piece
        Waitting = 2,  // resting state, no marking
        Eliminate = 3, // the piece was jumped over; its elimination effect plays
        Narrow = 4,    // the jump's start cell; the leaving effect plays
        Enlarge = 5,   // the jump's landing cell; the arriving effect plays
        Shake = 6,     // the obstacle jumped over shakes
    };

    // Set in the scene editor (the cell template): the cell's other components and its six
    // optional marker objects. A marker left unset is made by the cell's parts when first
    // shown (see GridNodeGO::Extras), and the marker shown before a clip binds to it.
    GridNodeGO* mGridNodeGo = nullptr;
    GridInteractCtrl* mGridInteractCtrl = nullptr;
    engine::Ref<engine::GameObject> SelectGo;
    engine::Ref<engine::GameObject> CanArriveGo;
    engine::Ref<engine::GameObject> NarrowGo;
    engine::Ref<engine::GameObject> EnlargeGo;
    engine::Ref<engine::GameObject> EliminateGo;
    engine::Ref<engine::GameObject> ShakeGo; // turned towards the jump direction

    RunNodeBehaviour Behaviour() const { return mRunNodeBehaviour; }
    // The run-time cell shown (mGridNodeGo's NodeData), or nullptr.
    GridNode* GetGridNode() const;
    // The jump to call back when the elimination or shake effect ends.
    const std::shared_ptr<Command_ChessEliminate>& KeptCommand() const { return mCommand_ChessEliminate; }

    // Puts the cell into a state: the resting and marking states redraw at once, the four
    // effect states start their clip. Ignored once the cell's object is being destroyed.
    void RefreshBehaviour(RunNodeBehaviour runNodeBehaviour, bool bNeedShowMainTex,
                          std::shared_ptr<Command_ChessEliminate> command = nullptr);
    // Turns the shake marker towards a unit direction; any other direction is ignored.
    void SetShakeRotation(NodePosition nodePosition);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // Effect-end handlers, subscribed to the effect player's events while enabled.
    void BrokenAnimPlayOver_Event();
    void NarrowAnimPlayOver_Event();
    void EnlargeAnimPlayOver_Event();
    void ShakeAnimPlayOver_Event();

protected:
    // Runs when the cell is created: rests in Waitting with every marker off, so a state the
    // level run sets before the first frame is never overwritten.
    void Awake() override;
    // Runs each time the cell becomes enabled: listens for its effects' ends.
    void OnEnable() override;
    // Runs each time the cell stops being enabled, and before it is destroyed.
    void OnDisable() override;

private:
    // Presses are raised for pieces and for landing cells only.
    bool IsPressable() const;
    void RaisePress(std::int64_t nMsgCode) const;
    bool IsGone() const;
    // The marker, made first if it never was.
    engine::GameObject* Marker(engine::Ref<engine::GameObject>& marker, CellExtras::Extra extra);
    void SetMarkers(bool select, bool canArrive, bool eliminate, bool narrow, bool enlarge, bool shake);
    void FinishEffect();

    RunNodeBehaviour mRunNodeBehaviour = RunNodeBehaviour::Waitting;
    std::shared_ptr<Command_ChessEliminate> mCommand_ChessEliminate;
};
