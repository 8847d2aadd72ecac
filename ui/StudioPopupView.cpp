// The plain studio popup.
#include "ui/StudioPopupView.h"

#include "ui/UIManager.h"

void StudioPopupView::CloseBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup_ByAnim(PopupType);
}
