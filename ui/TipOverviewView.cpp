// The plain hint overview popup.
#include "ui/TipOverviewView.h"

#include "ui/UIManager.h"

// Pauses the random words when the overview opens and lets them go on once its return button is
// pressed.
void TipOverviewView::Open() {
    UIBase::Open();
    if (OnPlayRandomWords) OnPlayRandomWords(true);
}

void TipOverviewView::ReturnBtn_OnClick() {
    if (OnReturn) OnReturn();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup_ByAnim(PopupType);
    if (OnPlayRandomWords) OnPlayRandomWords(false);
}
