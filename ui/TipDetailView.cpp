// The plain hint detail popup.
#include "ui/TipDetailView.h"

#include "ui/UIManager.h"

// Ties the watch-board button to the popup's animation events: shown at the end of opening, hidden
// when closing starts.
TipDetailView::TipDetailView() {
    AddAnimationEvent("OpenEnd_Anim", [this] { OpenEnd_Anim(); });
    AddAnimationEvent("CloseStart_Anim", [this] { CloseStart_Anim(); });
}

void TipDetailView::Close() {
    // After an animated close this hides the button a second time, because the clip's end calls
    // Close.
    CloseStart_Anim();
    UIBase::Close();
}

void TipDetailView::ReturnBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup_ByAnim(PopupType);
}

void TipDetailView::OpenEnd_Anim() {
    if (UIManager* ui = UIManager::Instance()) ui->WatchChessBtn_Show();
}

void TipDetailView::CloseStart_Anim() {
    if (UIManager* ui = UIManager::Instance()) ui->WatchChessBtn_Hide();
}
