// The main menu page: its buttons, its first opening and the starry-sky hook.
// SPDX-License-Identifier: MIT
#include "ui/MainMenuView.h"

#include "engine/render/RectTransform.h"
#include "media/LocalizationManager.h"

#include "ui/ViewWidgets.h"

#include "core/CoroutineManager.h"
#include "ui/UIManager.h"

// Runs the main menu page. Open brings the continue and daily buttons up to date before showing
// the page, and the click handlers pass on to the hooks or to UIManager. The animation cues bound
// here by name drive the rest: one hides the start-up overlay, one starts a routine that waits for
// the starry sky, and the closing one stops that routine and hides the sky.
MainMenuView::MainMenuView() {
    AddAnimationEvent("OpenGameStart_Anim", [this] { OpenGameStart_Anim(); });
    AddAnimationEvent("OpenEnd_Anim", [this] { OpenEnd_Anim(); });
    AddAnimationEvent("CloseStart_Anim", [this] { CloseStart_Anim(); });
}

void MainMenuView::RefreshContinue() {
    const std::string label = ReadContinueLabel ? ReadContinueLabel() : std::string();
    if (engine::TextLabel* text = ContinueLevelText.Get()) text->SetText(label);
    if (engine::GameObject* button = ContinueBtn.Get()) button->SetActive(!label.empty());
    if (engine::Image* fill = PlayBtnFill.Get()) fill->color = label.empty() ? kPlayColor : ViewWidgets::ButtonColor();
}

void MainMenuView::RefreshDaily() {
    // Without a hook the default status applies: no streak line, and the button stays hidden.
    const DailyStatus status = ReadDailyStatus ? ReadDailyStatus() : DailyStatus{};
    const std::string line = DailyStreakLine(status);
    if (engine::TextLabel* text = DailyStreakText.Get()) text->SetText(line);
    if (engine::TextLabel* title = DailyTitleText.Get())
        if (auto* rect = title->gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = line.empty() ? 0.0f : kDailyTitleRaise;
    if (engine::GameObject* button = DailyBtn.Get()) button->SetActive(status.Available);
}

std::string MainMenuView::DailyStreakLine(const DailyStatus& status) {
    // A streak of 3 with the text "{0} days" gives "3 days". Without a text table the line is the
    // bare number, and a text that lacks the placeholder is shown as it is.
    if (status.Streak <= 0) return {};
    const LocalizationManager* texts = LocalizationManager::Instance();
    std::string line = texts ? texts->GetLocalizedString_SystemTx(kStreakTextKey) : std::string("{0}");
    if (const std::size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(status.Streak));
    return status.WonToday ? "\u2713 " + line : line;
}

void MainMenuView::DailyBtn_OnClick() {
    if (OnDaily) OnDaily();
}

void MainMenuView::ContinueBtn_OnClick() {
    if (OnContinue) OnContinue();
}

void MainMenuView::Open() {
    RefreshContinue();
    RefreshDaily();
    if (!isFirstOpen) {
        UIBase::Open();
        return;
    }
    // The first opening bypasses UIBase::Open, so it has to activate the root and move it behind
    // its siblings in order itself before the special trigger is set.
    if (engine::GameObject* root = Root.Get()) {
        root->SetActive(true);
        root->SetAsLastSibling();
    }
    if (engine::AnimationPlayer* animator = RootAnimator.Get(); animator && !disableDefaultAnim())
        animator->SetTrigger(anim_opengamestart);
    isFirstOpen = false;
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
    StopStarrySky();
    // The routine runs on the routine runner so it does not depend on this page staying active.
    auto& runner = Tovrin::Core::CoroutineManager::Instance();
    // Remembers who started the routine, because StopStarrySky must stop the token at the same
    // owner, even if the runner gains a host in between.
    mStarrySkyOnRunner = runner.Host() != nullptr;
    mStarrySky = mStarrySkyOnRunner ? runner.Start(Show_StarrySky(engine::Ref<MainMenuView>(this)))
                                    : StartCoroutine(Show_StarrySky(engine::Ref<MainMenuView>(this)));
}

void MainMenuView::CloseStart_Anim() {
    StopStarrySky();
    if (OnStarrySkyHide) OnStarrySkyHide();
}

engine::Routine MainMenuView::Show_StarrySky(engine::Ref<MainMenuView> rView) {
    // The view is looked up again after each wait, so the loop ends by itself once the view is
    // gone. With both hooks empty it keeps asking until one is filled or the routine is stopped.
    while (MainMenuView* view = rView.Get()) {
        const bool ready = view->StarrySkyReady ? view->StarrySkyReady() : static_cast<bool>(view->OnStarrySkyShow);
        if (ready) {
            if (view->OnStarrySkyShow) view->OnStarrySkyShow();
            co_return;
        }
        co_await engine::WaitForSeconds{kStarrySkyRetrySeconds};
    }
}

void MainMenuView::StopStarrySky() {
    if (!mStarrySky) return;
    auto& runner = Tovrin::Core::CoroutineManager::Instance();
    if (!mStarrySkyOnRunner)
        StopCoroutine(mStarrySky);
    else if (runner.Host() != nullptr)
        runner.Stop(mStarrySky);
    mStarrySky = {};
}
