// Moves the keyboard and controller focus through a view's controls and presses them.
// SPDX-License-Identifier: MIT
#include "ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "ui/DesktopKeys.h"
#include "ui/FocusRing.h"
#include "ui/GamePlayView.h"
#include "ui/NavInput.h"
#include "ui/ScrollView.h"
#include "ui/UIManager.h"

namespace {
// A control's rectangle on the screen (pixels, y down); empty without a canvas.
engine::Rect ScreenRect(const engine::GameObject& control) {
    const auto* rt = control.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (canvas == nullptr) return {};
    const float s = canvas->ScaleFactor();
    const engine::Rect r = rt->CanvasRect();
    return {r.x * s, static_cast<float>(engine::Screen::Height()) - r.YMax() * s, r.width * s, r.height * s};
}

engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

ScrollView* ScrollListOf(const engine::GameObject& control) {
    for (const engine::GameObject* g = control.Parent(); g != nullptr; g = g->Parent())
        if (auto* scroll = g->GetComponent<ScrollView>(); scroll != nullptr && scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

bool IsWithin(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::GameObject* g = object; g != nullptr; g = g->Parent())
        if (g == &root) return true;
    return false;
}

// A press at the element's centre lands on it (or on something of its own).
bool PressReaches(const engine::GameObject& element) {
    const engine::Rect r = ScreenRect(element);
    if (r.width < 1.0f || r.height < 1.0f) return false;
    bool blocked = false;
    return IsWithin(engine::HitTester::FindView(Centre(r), blocked), element);
}

// Shown and pressable: what keeps a control focused.
bool Pressable(const engine::GameObject& control) {
    if (!control.ActiveInHierarchy()) return false;
    const auto* button = control.GetComponent<engine::Button>();
    return button != nullptr && button->Enabled() && button->IsInteractable();
}

// Pressable and not covered: a mask or a backdrop over it blocks it as it blocks presses. An
// entry of a scrolling list scrolled out of its card counts when the list itself is reachable:
// focusing it scrolls it into view.
bool Reachable(const engine::GameObject& control) {
    if (!Pressable(control)) return false;
    if (PressReaches(control)) return true;
    const ScrollView* list = ScrollListOf(control);
    return list != nullptr && PressReaches(list->gameObject());
}

void Collect(engine::GameObject& g, std::vector<engine::GameObject*>& out) {
    if (!g.ActiveInHierarchy()) return;
    if (g.GetComponent<engine::Button>() != nullptr && Reachable(g)) out.push_back(&g);
    for (std::size_t i = 0; i < g.ChildCount(); ++i) Collect(*g.Child(i), out);
}

// The first shown text under the object, in the order it was built.
const engine::TextLabel* FirstText(const engine::GameObject& g) {
    if (!g.ActiveInHierarchy()) return nullptr;
    if (const auto* label = g.GetComponent<engine::TextLabel>(); label != nullptr && !label->Text().empty())
        return label;
    for (std::size_t i = 0; i < g.ChildCount(); ++i)
        if (const engine::TextLabel* found = FirstText(*g.Child(i))) return found;
    return nullptr;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

engine::GameObject* ChildEndingWith(const engine::GameObject& g, std::string_view end) {
    for (std::size_t i = 0; i < g.ChildCount(); ++i)
        if (EndsWith(g.Child(i)->Name(), end)) return g.Child(i);
    return nullptr;
}

engine::GameObject* RootOf(UIBase& view) {
    engine::GameObject* root = view.Root.Get();
    return root != nullptr ? root : &view.gameObject();
}

engine::GameObject* TopOf(engine::GameObject* g) {
    while (g != nullptr && g->Parent() != nullptr) g = g->Parent();
    return g;
}
} // namespace

engine::GameObject* FocusNavigator::Scope() {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return nullptr;
    // A screen of its own drawn over the views (the rewarded video) takes what a press would.
    engine::GameObject* uiTop = TopOf(&const_cast<UIManager*>(ui)->gameObject());
    const engine::Canvas* uiCanvas = uiTop->GetComponent<engine::Canvas>();
    const int uiOrder = uiCanvas ? uiCanvas->sortingOrder : 0;
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        for (engine::Scene* scene : engine->Scenes().OpenScenes())
            for (engine::GameObject* top : scene->RootObjects()) {
                if (top == uiTop || !top->ActiveInHierarchy()) continue;
                const engine::Canvas* canvas = top->GetComponent<engine::Canvas>();
                if (canvas != nullptr && canvas->Enabled() && canvas->sortingOrder > uiOrder) return top;
            }
    if (UIBase* popup = DesktopKeys::TopCoveringPopup()) return RootOf(*popup);
    UIBase* page = ui->PageView(ui->CurrentPage());
    return page != nullptr && page->gameObject().ActiveInHierarchy() ? RootOf(*page) : nullptr;
}

std::vector<engine::GameObject*> FocusNavigator::FocusOrder(engine::GameObject& root) {
    std::vector<engine::GameObject*> controls;
    Collect(root, controls);
    // As a reader meets them: rows from the top, each row from the left. Centres within half a
    // control's height of a row's first count as that row.
    struct Placed {
        engine::GameObject* control;
        engine::Rect rect;
    };
    std::vector<Placed> placed;
    for (engine::GameObject* c : controls) placed.push_back({c, ScreenRect(*c)});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return Centre(a.rect).y < Centre(b.rect).y; });
    std::vector<engine::GameObject*> order;
    for (std::size_t start = 0; start < placed.size();) {
        const float top = Centre(placed[start].rect).y;
        const float reach = placed[start].rect.height / 2;
        std::size_t end = start + 1;
        while (end < placed.size() && Centre(placed[end].rect).y - top < reach) ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return Centre(a.rect).x < Centre(b.rect).x; });
        for (std::size_t i = start; i < end; ++i) order.push_back(placed[i].control);
        start = end;
    }
    return order;
}

FocusInfo FocusNavigator::Describe(engine::GameObject* control) {
    FocusInfo info;
    info.object = control;
    if (control == nullptr) {
        info.kind = FocusInfo::Kind::Board;
        return info;
    }
    const engine::TextLabel* own = FirstText(*control);
    info.label = own ? own->Text() : control->Name();
    const engine::GameObject* row = control->Parent();
    const engine::GameObject* rowLabelObject = row ? row->Find("Label") : nullptr;
    const engine::TextLabel* rowLabel = rowLabelObject && rowLabelObject->ActiveInHierarchy()
                                            ? rowLabelObject->GetComponent<engine::TextLabel>()
                                            : nullptr;
    std::size_t buttonsInRow = 0;
    if (row != nullptr)
        for (std::size_t i = 0; i < row->ChildCount(); ++i)
            if (row->Child(i)->GetComponent<engine::Button>() != nullptr) ++buttonsInRow;
    // A switch shows one of two looks ("*_Open" on, "*_Close" off); a row of several such
    // buttons, or of buttons with a "Selected" mark, is a choice of one.
    const engine::GameObject* onLook = ChildEndingWith(*control, "_Open");
    const engine::GameObject* offLook = ChildEndingWith(*control, "_Close");
    const engine::GameObject* selected = control->Find("Selected");
    if (onLook != nullptr && offLook != nullptr) {
        info.on = onLook->ActiveInHierarchy();
        info.kind = buttonsInRow > 1 ? FocusInfo::Kind::Choice : FocusInfo::Kind::Switch;
    } else if (selected != nullptr) {
        info.on = selected->ActiveInHierarchy();
        info.kind = FocusInfo::Kind::Choice;
    }
    if (info.kind == FocusInfo::Kind::Switch && rowLabel != nullptr) {
        info.stateText = info.label; // "On" / "Off"
        info.label = rowLabel->Text();
    } else if (rowLabel != nullptr) {
        info.group = rowLabel->Text();
    }
    return info;
}

engine::GameObject* FocusNavigator::Nearest(const std::vector<engine::GameObject*>& candidates,
                                            engine::GameObject& from, NavAction direction) {
    const engine::Rect fromRect = ScreenRect(from);
    const engine::Vec2 c0 = Centre(fromRect);
    const bool vertical = direction == NavAction::Up || direction == NavAction::Down;
    const float sign = (direction == NavAction::Down || direction == NavAction::Right) ? 1.0f : -1.0f;
    // Past a fifth of the control's own extent that way: a neighbour of the same row is not
    // "below" it for being a pixel lower.
    const float least = 0.2f * (vertical ? fromRect.height : fromRect.width);
    // The nearest row (or column) that way within the control's lane, then in it the one most
    // straight ahead: Down from a narrow button reaches the next row, not a better aligned one
    // further on.
    struct Candidate {
        engine::GameObject* control;
        float along, across;
    };
    std::vector<Candidate> ahead;
    float nearest = std::numeric_limits<float>::max();
    for (engine::GameObject* c : candidates) {
        if (c == &from) continue;
        const engine::Rect r = ScreenRect(*c);
        const engine::Vec2 p = Centre(r);
        const float along = sign * (vertical ? p.y - c0.y : p.x - c0.x);
        const float across = std::fabs(vertical ? p.x - c0.x : p.y - c0.y);
        if (along <= least) continue;
        // Only what lies in the control's own lane that way: Right at a row's end stays there
        // rather than climbing to the row above.
        const bool inLane = vertical ? r.x < fromRect.x + fromRect.width && fromRect.x < r.x + r.width
                                     : r.y < fromRect.y + fromRect.height && fromRect.y < r.y + r.height;
        if (!inLane) continue;
        ahead.push_back({c, along, across});
        nearest = std::min(nearest, along);
    }
    const float rowSlack = 0.5f * (vertical ? fromRect.height : fromRect.width);
    engine::GameObject* best = nullptr;
    float bestAcross = std::numeric_limits<float>::max();
    for (const Candidate& c : ahead)
        if (c.along <= nearest + rowSlack && c.across < bestAcross) {
            bestAcross = c.across;
            best = c.control;
        }
    return best;
}

void FocusNavigator::Awake() { mRing = FocusRing::Create(&gameObject()); }

bool FocusNavigator::IsGamePlay(const engine::GameObject* scope) {
    return scope != nullptr && scope->GetComponent<GamePlayView>() != nullptr;
}

engine::GameObject* FocusNavigator::DefaultFor(engine::GameObject& scope) const {
    const auto* view = scope.GetComponent<UIBase>();
    if (engine::GameObject* preferred = view ? view->DefaultFocus() : nullptr;
        preferred != nullptr && Reachable(*preferred))
        return preferred;
    const std::vector<engine::GameObject*> order = FocusOrder(scope);
    return order.empty() ? nullptr : order.front();
}

void FocusNavigator::EnterScope(engine::GameObject* scope) {
    if (engine::GameObject* old = mScope.Get()) mKept[old] = {mScope, mFocus, mBoard};
    mScope = scope;
    mFocus.Reset();
    mBoard = false;
    mMoved = false;
    if (scope == nullptr) return;
    const auto kept = mKept.find(scope);
    if (kept != mKept.end() && kept->second.scope.Get() == scope) {
        const bool board = kept->second.board;
        engine::GameObject* control = kept->second.control.Get();
        mKept.erase(kept);
        if (board || (control != nullptr && Pressable(*control))) {
            SetFocus(board ? nullptr : control, board);
            mMoved = true; // what the player had chosen stays
            return;
        }
    }
    if (IsGamePlay(scope))
        SetFocus(nullptr, true);
    else
        SetFocus(DefaultFor(*scope), false);
}

void FocusNavigator::SetFocus(engine::GameObject* control, bool onBoard) {
    const bool changed = onBoard != mBoard || control != mFocus.Get();
    mBoard = onBoard;
    mFocus = onBoard ? nullptr : control;
    if (control != nullptr) Reveal(*control);
    if (changed && mWasShown) Notify();
}

void FocusNavigator::FocusBoard() {
    if (IsGamePlay(mScope.Get())) SetFocus(nullptr, true);
}

void FocusNavigator::Notify() {
    if (!mBoard && mFocus.Get() == nullptr) return;
    FocusChangedHook.Call(Describe(mBoard ? nullptr : mFocus.Get()));
}

bool FocusNavigator::RingShown() const {
    const engine::GameObject* ring = mRing.Get();
    return ring != nullptr && ring->ActiveInHierarchy();
}

void FocusNavigator::Reveal(engine::GameObject& control) {
    ScrollView* list = ScrollListOf(control);
    if (list == nullptr) return;
    const auto* viewport = list->gameObject().GetComponent<engine::RectTransform>();
    const auto* rect = control.GetComponent<engine::RectTransform>();
    if (viewport == nullptr || rect == nullptr) return;
    // Canvas space, y up: an entry above the card scrolls the content down, one below scrolls
    // it up, with the ring's width to spare.
    const engine::Rect view = viewport->CanvasRect(), entry = rect->CanvasRect();
    const float spare = FocusRing::kOutset + FocusRing::kRimWidth;
    if (entry.YMax() + spare > view.YMax())
        list->ScrollTo(list->Offset() - (entry.YMax() + spare - view.YMax()));
    else if (entry.y - spare < view.y)
        list->ScrollTo(list->Offset() + (view.y - (entry.y - spare)));
}

void FocusNavigator::PlaceRing(bool shown) {
    engine::GameObject* ring = mRing.Get();
    if (ring == nullptr) { // went with a control that was destroyed
        ring = FocusRing::Create(&gameObject());
        mRing = ring;
    }
    engine::GameObject* control = mBoard ? nullptr : mFocus.Get();
    if (shown && control != nullptr && control->ActiveInHierarchy()) {
        FocusRing::Attach(*ring, *control);
        return;
    }
    if (ring->ActiveSelf()) ring->SetActive(false);
    // Kept at home while hidden, so a control destroyed later does not take it along.
    if (ring->Parent() != &gameObject()) ring->SetParent(&gameObject());
}

void FocusNavigator::Update() {
    const engine::Input& input = engine::Engine::Current().GetInput();
    // While the mouse or a finger plays, the focus waits where it was and costs nothing; Enter
    // or a move brings it back up to date.
    if (input.LastDevice() == engine::InputDevice::Pointer && !NavInput::AnyTriggered(input)) {
        mWasShown = false;
        PlaceRing(false);
        return;
    }
    // A view that closed forgets what it had: it starts afresh when it opens again.
    for (auto it = mKept.begin(); it != mKept.end();) {
        const engine::GameObject* view = it->second.scope.Get();
        if (view == nullptr || !view->ActiveInHierarchy()) {
            it = mKept.erase(it);
        } else {
            ++it;
        }
    }
    engine::GameObject* scope = Scope();
    if (scope != mScope.Get()) EnterScope(scope);
    const bool keys = input.LastDevice() != engine::InputDevice::Pointer;
    const bool wasShown = mWasShown;
    mWasShown = keys && scope != nullptr;
    if (scope == nullptr) {
        PlaceRing(false);
        return;
    }
    // The focused control went (hidden, locked): its view's first takes over.
    if (!mBoard && (mFocus.Get() == nullptr || !Pressable(*mFocus.Get()))) {
        if (IsGamePlay(scope))
            SetFocus(nullptr, true);
        else
            SetFocus(DefaultFor(*scope), false);
    }
    // A view whose own start came late (a list filling in) gets it while the player has not
    // moved yet.
    if (!mMoved && !mBoard) {
        const auto* view = scope->GetComponent<UIBase>();
        engine::GameObject* preferred = view ? view->DefaultFocus() : nullptr;
        if (preferred != nullptr && preferred != mFocus.Get() && Reachable(*preferred)) SetFocus(preferred, false);
    }
    if (mWasShown && !wasShown) Notify(); // the ring comes back: say where it is

    const bool gamePlay = IsGamePlay(scope);
    auto step = [&](int by) {
        mMoved = true;
        std::vector<engine::GameObject*> order = FocusOrder(*scope);
        // The board is the gameplay page's first stop.
        const int stops = static_cast<int>(order.size()) + (gamePlay ? 1 : 0);
        if (stops == 0) return;
        int at = -1;
        if (gamePlay && mBoard) at = 0;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!mBoard && order[i] == mFocus.Get()) at = static_cast<int>(i) + (gamePlay ? 1 : 0);
        if (at < 0) at = by > 0 ? -1 : stops;
        const int next = ((at + by) % stops + stops) % stops;
        if (gamePlay && next == 0)
            SetFocus(nullptr, true);
        else
            SetFocus(order[static_cast<std::size_t>(next - (gamePlay ? 1 : 0))], false);
    };
    if (wasShown) {
        if (NavInput::Triggered(input, NavAction::Next))
            step(1);
        else if (NavInput::Triggered(input, NavAction::Previous))
            step(-1);
        else if (!gamePlay) { // the gameplay page's arrows belong to the board
            for (NavAction direction : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right}) {
                if (!NavInput::Triggered(input, direction)) continue;
                engine::GameObject* from = mFocus.Get();
                if (from == nullptr) break;
                mMoved = true;
                if (engine::GameObject* to = Nearest(FocusOrder(*scope), *from, direction)) SetFocus(to, false);
                break;
            }
        }
    }
    // Enter presses what has the focus even before the ring shows (the focus starts on the
    // view's main control); the board's cell presses are the cursor's.
    if (NavInput::Triggered(input, NavAction::Press) && !mBoard) {
        if (engine::GameObject* control = mFocus.Get(); control != nullptr && Reachable(*control)) {
            Reveal(*control);
            control->GetComponent<engine::Button>()->onClick.Invoke();
        }
    }
    PlaceRing(mWasShown);
}
