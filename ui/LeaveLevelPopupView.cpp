// The leave question's two answers.
// SPDX-License-Identifier: MIT
#include "ui/LeaveLevelPopupView.h"

#include <utility>

// Holds the leave callback from Ask until one of the two answers runs or drops it.
void LeaveLevelPopupView::Ask(std::function<void()> onLeave) {
    mOnLeave = std::move(onLeave);
    Open();
}

bool LeaveLevelPopupView::IsOpen() const {
    const engine::GameObject* root = Root.Get();
    return root != nullptr && root->ActiveInHierarchy();
}

void LeaveLevelPopupView::LeaveBtn_OnClick() {
    // Taken out before closing, so the callback runs once and may itself call Ask again.
    std::function<void()> leave = std::move(mOnLeave);
    mOnLeave = nullptr;
    Close();
    if (leave) leave();
}

void LeaveLevelPopupView::CloseBtn_OnClick() {
    mOnLeave = nullptr;
    Close();
}
