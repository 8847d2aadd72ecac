// The plain main menu page.
#include "ui/MainMenuView.h"

#include "ui/UIManager.h"

MainMenuView::MainMenuView() {
    AddAnimationEvent("OpenGameStart_Anim", [this] { OpenGameStart_Anim(); });
    AddAnimationEvent("OpenEnd_Anim", [this] { OpenEnd_Anim(); });
    AddAnimationEvent("CloseStart_Anim", [this] { CloseStart_Anim(); });
}

void MainMenuView::Open() {
    if (!isFirstOpen) {
        UIBase::Open();
        return;
    }
    isFirstOpen = false;
    if (engine::GameObject* root = Root.Get()) {
        root->SetActive(true);
        root->SetAsLastSibling();
    }
    if (engine::AnimationPlayer* animator = RootAnimator.Get(); animator && !disableDefaultAnim())
        animator->SetTrigger(anim_opengamestart);
}

void MainMenuView::Close() { UIBase::Close(); }

void MainMenuView::PlayBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPage_WithFog(UIPage::LevelSelect);
}

void MainMenuView::SettingBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPage_WithFog(UIPage::Setting);
}

void MainMenuView::StudioBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPopup(UIPopup::Studio);
}

void MainMenuView::OpenGameStart_Anim() {
    if (UIManager* ui = UIManager::Instance()) ui->HideGameStartUI();
}

void MainMenuView::OpenEnd_Anim() {
    if (OnStarrySkyShow) OnStarrySkyShow();
}

void MainMenuView::CloseStart_Anim() {
    if (OnStarrySkyHide) OnStarrySkyHide();
}
