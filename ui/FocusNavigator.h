// Keyboard and controller focus over the views: an order of each view's controls, a visible
// ring on the focused one, Tab / Shift+Tab and the arrows to move it, Enter or Space to press.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <vector>

#include "core/HookList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "ui/FocusInfo.h"
#include "ui/NavAction.h"

namespace engine {
class GameObject;
class Input;
} // namespace engine
class UIBase;

// The focus lives in the view the player acts on: the topmost popup that covers the page, else
// the current page. A popup takes the focus while open; the page gets back what it had when the
// popup closes. The order of a view is its shown, pressable buttons as a reader meets them (rows
// from the top, each from the left); a view can name the control to start on (UIBase::
// DefaultFocus). A control counts only where a press would reach it: a blocking mask over it, a
// popup's backdrop or a closing view take it out of the order, as they take its presses.
//
// On the gameplay page the board is a stop of its own, first in the order: the arrows always
// move the board's cursor there (and bring the focus back to the board), Tab leaves it for the
// page's buttons.
//
// The ring shows while the keyboard or a controller was used last; a pointer press or the wheel
// hides it until the next key. The first move after it was hidden only shows it where it is.
// Main thread only.
class FocusNavigator : public engine::Component {
public:
    // Runs each time the focus moves to another control, or the ring comes back, with what the
    // player now sees focused (not while the ring is hidden).
    Tovrin::Core::HookList<const FocusInfo&> FocusChangedHook;

    // The controls under root (a view's) in focus order (shown, pressable, reachable now).
    static std::vector<engine::GameObject*> FocusOrder(engine::GameObject& root);
    // What a listener hears about the control.
    static FocusInfo Describe(engine::GameObject* control);
    // The control of candidates nearest from `from` in the direction (screen pixels, y down)
    // among those in its lane (overlapping it across the direction), or nullptr when none is.
    static engine::GameObject* Nearest(const std::vector<engine::GameObject*>& candidates, engine::GameObject& from,
                                       NavAction direction);

    // What has the focus now: something outside the views that covers the screen (a rewarded
    // video), else the topmost covering popup, else the current page; nullptr when none shows.
    static engine::GameObject* Scope();
    // The focused control; nullptr when the board has it or nothing does.
    engine::GameObject* Focused() const { return mBoard ? nullptr : mFocus.Get(); }
    // The board of the gameplay page has the focus (its cursor is the ring there).
    bool BoardHasFocus() const { return mBoard && mScope.Get() != nullptr; }
    // The object that has the focus now (see Scope), as this navigator last saw it.
    engine::GameObject* ScopeRoot() const { return mScope.Get(); }
    // The board cursor was moved: the focus goes to the board.
    void FocusBoard();
    // Whether the ring is drawn now.
    bool RingShown() const;
    // The ring's object (hidden while no control has the focus or a pointer was used last).
    engine::GameObject* Ring() const { return mRing.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnterScope(engine::GameObject* scope);
    // Moves the focus to control (nullptr with onBoard: the board) and tells the listeners.
    void SetFocus(engine::GameObject* control, bool onBoard);
    void Notify();
    // Keeps the ring on the focused control, or hides it.
    void PlaceRing(bool shown);
    // A control inside a scrolling list is scrolled into view.
    static void Reveal(engine::GameObject& control);
    engine::GameObject* DefaultFor(engine::GameObject& scope) const;
    static bool IsGamePlay(const engine::GameObject* scope);

    engine::Ref<engine::GameObject> mScope;
    engine::Ref<engine::GameObject> mFocus;
    bool mBoard = false;
    // What each view had when another took the focus over it (a page under a popup).
    struct Kept {
        engine::Ref<engine::GameObject> scope; // gone or hidden: the entry is dropped
        engine::Ref<engine::GameObject> control;
        bool board = false;
    };
    std::map<const engine::GameObject*, Kept> mKept;
    engine::Ref<engine::GameObject> mRing;
    bool mWasShown = false;
    // The player moved the focus in this scope: a view's own start (a list that fills in
    // after it opened) no longer takes it.
    bool mMoved = false;
};
