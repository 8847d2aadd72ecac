// The plain studio popup.
// SPDX-License-Identifier: MIT
#include "ui/StudioPopupView.h"

#include "ui/UIManager.h"

void StudioPopupView::CloseBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup_ByAnim(PopupType);
}
