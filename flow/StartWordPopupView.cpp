// The start-word popup: pause, speak, close, resume.
// SPDX-License-Identifier: MIT
#include "flow/StartWordPopupView.h"

#include "flow/GameManager.h"
#include "flow/StoryManager.h"
#include "ui/UIManager.h"

StartWordPopupView::StartWordPopupView() {
    AddAnimationEvent(std::string(kAnimFinishEvent), [this] { StartWord_AnimFinish(); });
}

void StartWordPopupView::Open() {
    if (GameManager* game = GameManager::Instance()) game->PauseGame(true);
    // One text at a time: the random words wait for the start word.
    StoryManager::Instance().Logic_PlayRandom(true);
    if (engine::TextLabel* label = StartWordText.Get()) label->SetText(StartWord);
    UIBase::Open();
    if (engine::AnimationPlayer* animator = RootAnimator.Get()) animator->SetTrigger(animparam_speak);
}

void StartWordPopupView::Close() {
    engine::GameObject* root = Root.Get();
    const bool wasShown = root != nullptr && root->ActiveSelf();
    UIBase::Close();
    if (!wasShown) return;
    GameManager* game = GameManager::Instance();
    const UIManager* ui = UIManager::Instance();
    // Closed by a page switch or a stop: the level is not resumed behind the new page.
    if (game == nullptr || !game->IsPlayingGame) return;
    if (ui != nullptr && ui->CurrentPage() != UIPage::GamePlay) return;
    game->PauseGame(false);
    StoryManager::Instance().Logic_PlayRandom(false);
}

void StartWordPopupView::StartWord_AnimFinish() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(PopupType);
}

void StartWordPopupView::SpeakBtn_OnClick() {
    engine::GameObject* root = Root.Get();
    if (root != nullptr && root->ActiveSelf()) StartWord_AnimFinish();
}
