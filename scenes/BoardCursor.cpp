// The keyboard cursor on the board: arrow keys, Enter, and the picture that marks the cell.
// SPDX-License-Identifier: MIT
#include "scenes/BoardCursor.h"

#include "engine/render/Camera.h"
#include "scenes/BoardZoom.h"

#include <exception>

#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "board/RunNodeHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameManager.h"
#include "ui/FocusNavigator.h"
#include "ui/GamePlayView.h"
#include "ui/NavInput.h"
#include "ui/UIManager.h"

namespace {
// Over the cell's own pictures, effects and number.
constexpr int kCursorOrder = 8;

// The cell the cursor may stand on at this position, or null when it is absent, being destroyed,
// without data or hidden. Moving, placing and pressing all go through this test.
GridNodeGO* CellAt(const LevelRunManager& run, NodePosition position) {
    const auto& cells = run.GridNodePosDict();
    const auto it = cells.find(position);
    if (it == cells.end() || it->second == nullptr || it->second->IsPendingDestroy()) return nullptr;
    const GridNode* node = it->second->NodeData;
    if (node == nullptr || node->Status == GridStatus::Hide) return nullptr;
    return it->second;
}

// The cell nearest the board's middle, where the cursor first shows.
NodePosition MiddleCell(const LevelRunManager& run) {
    const GridGraph* board = run.GetGridGraph();
    // Integer division: 5 columns by 4 rows give (2, 2). This position is also the result when no
    // cell is usable, so callers still have to check it with CellAt.
    const NodePosition middle{board ? board->Column / 2 : 0, board ? board->Row / 2 : 0};
    NodePosition best = middle;
    long bestDistance = -1;
    for (const auto& [position, cell] : run.GridNodePosDict()) {
        if (CellAt(run, position) == nullptr) continue;
        const long dx = position.X - middle.X, dy = position.Y - middle.Y;
        const long distance = dx * dx + dy * dy;
        // On equal distance the higher Y wins, then the lower X, so the choice does not depend on
        // the order of the dictionary. Around (2, 2), cell (2, 3) beats (2, 1).
        if (bestDistance < 0 || distance < bestDistance ||
            (distance == bestDistance && (position.Y > best.Y || (position.Y == best.Y && position.X < best.X)))) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

engine::GameObject* BoardCursor::CursorObject() const { return mCursor.Get(); }

// Steps over gaps to the next usable cell: from (0, 1) going right with (1, 1) hidden, it lands on
// (2, 1). The longer side of the board bounds the search, and mCell stays put when nothing is
// found.
void BoardCursor::Move(LevelRunManager& run, NodePosition step) {
    const GridGraph* board = run.GetGridGraph();
    const int reach = board ? std::max(board->Row, board->Column) : 0;
    NodePosition next = mCell;
    for (int i = 0; i < reach; ++i) {
        next = next + step;
        if (CellAt(run, next) != nullptr) {
            mCell = next;
            return;
        }
    }
}

void BoardCursor::Place(LevelRunManager* run, bool focused) {
    GridNodeGO* cell = (run != nullptr && mShown && focused) ? CellAt(*run, mCell) : nullptr;
    engine::GameObject* cursor = mCursor.Get();
    if (cell == nullptr) {
        if (cursor != nullptr) cursor->SetActive(false);
        return;
    }
    if (cursor == nullptr || cursor->Parent() != &cell->gameObject()) {
        // The cursor comes to a cell: a zoomed board brings it into view (a pan after that stays).
        if (engine::Camera* camera = engine::Camera::Main()) {
            if (auto* zoom = camera->gameObject().GetComponent<BoardZoom>())
                zoom->Reveal(cell->gameObject().GetTransform().Position().XY());
        }
        if (cursor != nullptr) engine::Object::Destroy(cursor);
        cursor = engine::GameObject::Create("Cursor", &cell->gameObject());
        auto* renderer = cursor->AddComponent<engine::SpriteRenderer>();
        renderer->sortingOrder = kCursorOrder;
        try {
            renderer->sprite = engine::Sprite::Load(kCursorSpriteKey);
        } catch (const std::exception& e) {
            engine::PlatformLog::Warning(std::string("board cursor not drawn: ") + e.what());
        }
        mCursor = cursor;
    }
    cursor->SetActive(true);
}

void BoardCursor::Update() {
    const engine::Input& input = engine::Engine::Current().GetInput();
    GameManager* game = GameManager::Instance();
    LevelRunManager* run = game ? game->LevelRun() : nullptr;
    const UIManager* ui = UIManager::Instance();
    const auto* page = ui ? dynamic_cast<const GamePlayView*>(ui->PageView(UIPage::GamePlay)) : nullptr;
    const bool playing = run != nullptr && run->GetGridGraph() != nullptr && game->IsPlayingGame;
    if (input.PointerHeld()) mShown = false; // the mouse or a finger took over
    if (!playing) mShown = false;
    if (playing && run->GetGridGraph() != mBoard) {
        // A new board (or the same one rebuilt by a restart): the cursor starts in its middle.
        mBoard = run->GetGridGraph();
        mCell = MiddleCell(*run);
    }

    // With Shift the arrows pan a zoomed board instead (BoardZoom): the actions want no Shift.
    if (playing && page != nullptr && page->AcceptsKeys()) {
        NodePosition step{0, 0};
        if (NavInput::Triggered(input, NavAction::Left))
            step = {-1, 0};
        else if (NavInput::Triggered(input, NavAction::Right))
            step = {1, 0};
        else if (NavInput::Triggered(input, NavAction::Up))
            step = {0, 1};
        else if (NavInput::Triggered(input, NavAction::Down))
            step = {0, -1};
        const bool moved = step.X != 0 || step.Y != 0;
        if (moved && Focus.Get() != nullptr) Focus.Get()->FocusBoard();
        const bool boardFocused = Focus.Get() == nullptr || Focus.Get()->BoardHasFocus();
        if (moved && (!mShown || CellAt(*run, mCell) == nullptr)) {
            // The first arrow shows the cursor where it was left, or in the board's middle.
            if (CellAt(*run, mCell) == nullptr) mCell = MiddleCell(*run);
            mShown = true;
        } else if (moved) {
            Move(*run, step);
        } else if (mShown && boardFocused && NavInput::Triggered(input, NavAction::Press)) {
            if (GridNodeGO* cell = CellAt(*run, mCell); cell && cell->Handler) {
                // A press and its release, as a tap on the cell delivers them.
                const engine::PointerEventData data{{}, 0, &cell->gameObject(), &cell->gameObject()};
                cell->Handler->OnPointerDown(data);
                cell->Handler->OnPointerUp(data);
            }
        }
    }
    // One ring at a time: while Tab has the focus on a button the cursor waits unseen.
    Place(run, Focus.Get() == nullptr || Focus.Get()->BoardHasFocus());
}
