// The plain settings page.
#include "ui/SettingView.h"

#include "ui/UIManager.h"

void SettingView::Open() { UIBase::Open(); }

void SettingView::CloseBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->BackUIPage();
}
