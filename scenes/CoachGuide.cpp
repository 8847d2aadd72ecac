// The coach marks' choice, their targets on the board and on the page, and their end.
// SPDX-License-Identifier: MIT
#include "scenes/CoachGuide.h"

#include <algorithm>
#include <exception>

#include "board/BoardLayout.h"
#include "board/Command_ChessEliminate.h"
#include "board/JumpRules.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "flow/GameManager.h"
#include "save/GameSaveSystem.h"
#include "ui/DesktopKeys.h"
#include "ui/UIManager.h"

using Tovrin::Core::GameSaveSystem;

namespace {
bool HasStatus(const GridGraph& board, GridStatus status) {
    return std::any_of(board.gridNodes.begin(), board.gridNodes.end(),
                       [status](const GridNode& node) { return node.Status == status; });
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y};
}

bool TipButtonShown(const GamePlayView* page) {
    const engine::GameObject* tip = page ? page->TipBtn.Get() : nullptr;
    return tip != nullptr && tip->ActiveInHierarchy();
}
} // namespace

const char* CoachGuide::Name(Idea idea) {
    switch (idea) {
    case Idea::Jump: return "jump";
    case Idea::Hint: return "hint";
    case Idea::Obstacle: return "obstacle";
    case Idea::Pips: return "pips";
    case Idea::Hidden: return "hidden";
    }
    return "";
}

const char* CoachGuide::TextKey(Idea idea, bool bSelected, engine::InputDevice device) {
    // What to press is said in the words of what the player holds.
    const bool keys = device == engine::InputDevice::Keys, pad = device == engine::InputDevice::Pad;
    switch (idea) {
    case Idea::Jump:
        if (keys) return bSelected ? "coach_jump_land_keys" : "coach_jump_keys";
        if (pad) return bSelected ? "coach_jump_land_pad" : "coach_jump_pad";
        return bSelected ? "coach_jump_land" : "coach_jump";
    case Idea::Hint: return keys ? "coach_hint_keys" : pad ? "coach_hint_pad" : "coach_hint";
    case Idea::Obstacle: return "coach_obstacle";
    case Idea::Pips: return "coach_pips";
    case Idea::Hidden: return "coach_hidden";
    }
    return "";
}

bool CoachGuide::BoardTeaches(Idea idea, const GridGraph& board, bool hasHintButton) {
    switch (idea) {
    case Idea::Jump: return true;
    case Idea::Hint: return hasHintButton;
    case Idea::Obstacle: return HasStatus(board, GridStatus::Obstacle);
    case Idea::Pips:
        return std::any_of(board.gridNodes.begin(), board.gridNodes.end(),
                           [](const GridNode& node) { return node.Status == GridStatus::Busy && node.Health > 1; });
    case Idea::Hidden: return HasStatus(board, GridStatus::Hide);
    }
    return false;
}

std::optional<CoachGuide::Idea> CoachGuide::FirstToTeach(const GridGraph& board, bool hasHintButton,
                                                         const Tovrin::Core::CoachMarksFile& shown) {
    for (Idea idea : kOrder)
        if (!shown.IsShown(Name(idea)) && BoardTeaches(idea, board, hasHintButton)) return idea;
    return std::nullopt;
}

void CoachGuide::LoadMemory() {
    if (mLoaded) return;
    mLoaded = true;
    mMemory.Load(Tovrin::Core::CoachMarksFile::FilePath());
}

bool CoachGuide::LevelMayTeach() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->IsSingleBoard()) return false;
    try {
        const auto& progress = GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
        // Won before: a later chapter is open, or a later level of this one.
        if (progress.UnlockChapterIndex > game->CurrentChapterIndex) return false;
        return progress.GetChapterUnlockLevel(game->CurrentChapterIndex) <= game->CurrentLevelIndex;
    } catch (const std::exception&) {
        return false; // no progress to judge by: no marks rather than marks on a level won
    }
}

void CoachGuide::OnLevelStart(const GridGraph& board) {
    mCurrent.reset();
    mPickNext = false;
    if (CoachMark* mark = Mark.Get()) mark->Hide();
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->IsSingleBoard()) {
        // A board opened on its own teaches nothing and writes nothing.
        mMemory.WritesEnabled = false;
        mLevelTeaches = false;
        return;
    }
    LoadMemory();
    mLevelTeaches = LevelMayTeach();
    LevelRunManager* run = game ? game->LevelRun() : nullptr;
    mJumpCount = run ? run->GetOperateCommandMgr().ValidOperateCount() : 0;
    if (mLevelTeaches) mCurrent = FirstToTeach(board, TipButtonShown(Page.Get()), mMemory);
}

void CoachGuide::ShowTipsAgain() {
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->IsSingleBoard()) {
        // A board opened on its own forgets for this run only, and touches no file (a broken
        // one is not even moved aside).
        mMemory.WritesEnabled = false;
        mLoaded = true;
    }
    LoadMemory();
    mMemory.ForgetAll();
    // The level now played teaches again from its first idea, unless it was won before.
    mCurrent.reset();
    mPickNext = true;
}

void CoachGuide::Learned() {
    if (mCurrent) mMemory.Remember(Name(*mCurrent));
    mCurrent.reset();
    mPickNext = true;
    if (CoachMark* mark = Mark.Get()) mark->Hide();
}

bool CoachGuide::AskDone(LevelRunManager& run) {
    const std::size_t count = run.GetOperateCommandMgr().ValidOperateCount();
    const bool jumped = count > mJumpCount;
    mJumpCount = count;
    if (!mCurrent) return false;
    if (*mCurrent == Idea::Hint) {
        const UIManager* ui = UIManager::Instance();
        const UIBase* hints = ui ? ui->PopupView(UIPopup::TipOverview) : nullptr;
        return hints != nullptr && hints->Root.Get() != nullptr && hints->Root->ActiveInHierarchy();
    }
    if (!jumped) return false;
    const auto* jump = dynamic_cast<const Command_ChessEliminate*>(run.GetOperateCommandMgr().Top());
    const GridNode* over = jump ? jump->EliminateNode : nullptr;
    switch (*mCurrent) {
    case Idea::Jump:
    case Idea::Hidden: return true;
    // The cells have their new state from the jump's start: an obstacle stays, a piece with
    // pips to spare is still there.
    case Idea::Obstacle: return over != nullptr && over->Status == GridStatus::Obstacle;
    case Idea::Pips: return over != nullptr && jump->HasActualEliminate && over->Status == GridStatus::Busy;
    case Idea::Hint: break;
    }
    return false;
}

std::optional<engine::Rect> CoachGuide::CellRect(LevelRunManager& run, NodePosition position) const {
    const CoachMark* mark = Mark.Get();
    const auto* own = mark ? mark->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = own ? own->GetCanvas() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    const engine::GameObject* parent = run.GridParent.Get();
    engine::GameObject* cell = parent ? parent->Find(BoardLayout::CellName(position)) : nullptr;
    if (canvas == nullptr || camera == nullptr || cell == nullptr) return std::nullopt;
    // The square the cell takes presses in, as placed and scaled on the board.
    const auto* box = cell->GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 size = box ? box->size : engine::Vec2{1.0f, 1.0f};
    const engine::Vec2 scale = cell->GetTransform().LossyScale();
    const engine::Vec2 half{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f};
    const engine::Vec2 c = cell->GetTransform().Position().XY() + (box ? box->offset : engine::Vec2{});
    const float pixels = canvas->ScaleFactor();
    const float height = static_cast<float>(engine::Screen::Height());
    // Screen pixels from the top left to canvas units from the bottom left.
    const engine::Vec2 a = camera->WorldToScreen({c.x - half.x, c.y + half.y});
    const engine::Vec2 b = camera->WorldToScreen({c.x + half.x, c.y - half.y});
    return engine::Rect{a.x / pixels, (height - b.y) / pixels, (b.x - a.x) / pixels, (b.y - a.y) / pixels};
}

std::optional<engine::Rect> CoachGuide::BoardRect(LevelRunManager& run) const {
    std::optional<engine::Rect> all;
    for (const GridNode& node : run.GridNodes()) {
        if (node.Status == GridStatus::Hide) continue;
        if (const std::optional<engine::Rect> rect = CellRect(run, node.Position))
            all = all ? Union(*all, *rect) : *rect;
    }
    return all;
}

std::optional<engine::Rect> CoachGuide::Target(LevelRunManager& run) const {
    if (!mCurrent) return std::nullopt;
    if (*mCurrent == Idea::Hint) {
        const GamePlayView* page = Page.Get();
        if (!TipButtonShown(page)) return std::nullopt;
        return page->TipBtn->GetComponent<engine::RectTransform>()->CanvasRect();
    }
    auto cellRect = [&](const GridNode& node) { return CellRect(run, node.Position); };
    const LevelRunManager::GridMap& cells = run.GridNodeDict();
    switch (*mCurrent) {
    case Idea::Jump: {
        if (run.BeforeNode() != nullptr) {
            // A piece is up: ring where it can land.
            if (run.CanArriveNodes().empty()) return cellRect(*run.BeforeNode());
            std::optional<engine::Rect> rect;
            for (const GridNode* node : run.CanArriveNodes())
                if (const std::optional<engine::Rect> one = cellRect(*node)) rect = rect ? Union(*rect, *one) : *one;
            return rect;
        }
        for (const GridNode& node : run.GridNodes())
            if (node.Status == GridStatus::Busy && !JumpRules::Landings(node, cells).empty()) return cellRect(node);
        return std::nullopt;
    }
    case Idea::Obstacle:
        for (const GridNode& node : run.GridNodes())
            if (node.Status == GridStatus::Obstacle) return cellRect(node);
        return std::nullopt;
    case Idea::Pips:
        for (const GridNode& node : run.GridNodes())
            if (node.Status == GridStatus::Busy && node.Health > 1) return cellRect(node);
        return std::nullopt;
    case Idea::Hidden:
        // A gap at the board's edge of play: beside a cell that is part of it.
        for (const GridNode& node : run.GridNodes()) {
            if (node.Status != GridStatus::Hide) continue;
            for (const GridNode* next : JumpRules::Neighbours(node, cells))
                if (next->Status != GridStatus::Hide) return cellRect(node);
        }
        return std::nullopt;
    case Idea::Hint: break;
    }
    return std::nullopt;
}

void CoachGuide::LateUpdate() {
    CoachMark* mark = Mark.Get();
    const GameManager* game = GameManager::Instance();
    LevelRunManager* run = game ? game->LevelRun() : nullptr;
    if (mark == nullptr) return;
    if (game == nullptr || !game->IsPlayingGame || run == nullptr || run->GetGridGraph() == nullptr) {
        // The level was left before the ask was done: the mark may come again next time.
        mCurrent.reset();
        if (mark->IsShown()) mark->Hide();
        return;
    }
    if (AskDone(*run)) Learned();
    // A win ends the mark: it was seen through a whole level.
    if (mCurrent && run->RemainingCount() <= 1) Learned();
    // The next idea of the board once the jump has played out (it may have won the level).
    if (mPickNext && !run->Busy) {
        mPickNext = false;
        if (!mCurrent && mLevelTeaches && run->RemainingCount() > 1)
            mCurrent = FirstToTeach(*run->GetGridGraph(), TipButtonShown(Page.Get()), mMemory);
    }
    const UIManager* ui = UIManager::Instance();
    const GamePlayView* page = Page.Get();
    // Waits while a popup covers the page (the start word, the hints, the leave question).
    const bool pageShown = ui != nullptr && ui->CurrentPage() == UIPage::GamePlay && page != nullptr &&
                           page->gameObject().ActiveInHierarchy() && DesktopKeys::TopCoveringPopup() == nullptr;
    const std::optional<engine::Rect> target = pageShown ? Target(*run) : std::nullopt;
    if (!mCurrent || !target) {
        if (mark->IsShown()) mark->Hide();
        return;
    }
    const std::string key =
        TextKey(*mCurrent, run->BeforeNode() != nullptr, engine::Engine::Current().GetInput().LastDevice());
    const engine::Rect board = BoardRect(*run).value_or(*target);
    if (mark->Key() != key || !mark->IsShown())
        mark->Show(key, *target, board);
    else if (!(mark->Target() == *target) || !(mark->KeepClear() == board))
        mark->PointAt(*target, board);
}
