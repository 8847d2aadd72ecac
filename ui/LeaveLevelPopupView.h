// The question asked before a level with jumps made is left: "Leave this level?" Leave / Stay.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "ui/UIBase.h"

// Lies over the gameplay page in the popup group and covers it, so the page's keys and buttons
// wait while it is open. Escape presses Stay ("CloseBtn", as on every popup), Enter presses
// Leave. Not registered with the UI manager: the gameplay page opens it. Main thread only.
class LeaveLevelPopupView : public UIBase {
public:
    // Opens the question; onLeave runs if the player leaves.
    void Ask(std::function<void()> onLeave);
    bool IsOpen() const;

    // "LeaveBtn": closes, then leaves.
    void LeaveBtn_OnClick();
    // "CloseBtn", the Stay button: closes; the level goes on as it was.
    void CloseBtn_OnClick();

private:
    std::function<void()> mOnLeave;
};
