// The gameplay page: its buttons, the bus events it follows while open, and the key rule.
#include "ui/GamePlayView.h"

#include <exception>
#include <string>

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/PlatformLog.h"
#include "engine/render/Sprite.h"
#include "media/LocalizationManager.h"
#include "ui/DesktopKeys.h"
#include "ui/UIManager.h"

using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;
using Tovrin::Core::Listener;

GamePlayView::GamePlayView() {
    AddAnimationEvent("ReallyShow_Anim", [this] { ReallyShow_Anim(); });
}

GamePlayView::~GamePlayView() = default;

void GamePlayView::Bind(bool bBind) {
    if (bBind == mBound) return;
    mBound = bBind;
    EventManager& bus = EventManager::Instance();
    const Listener nextLevel(this, &GamePlayView::RefreshTipStatus);
    const Listener levelName(this, &GamePlayView::RefreshLevelIndex);
    const Listener mask(this, &GamePlayView::GamePlayMask_OnHandler);
    LocalizationManager* texts = LocalizationManager::Instance();
    if (bBind) {
        bus.Binding(GameEvent::kEventGoNextLevel, nextLevel);
        bus.Binding(GameEvent::kEventLevelName, levelName);
        bus.Binding(GameEvent::kEventGamePlayMask, mask);
        if (texts) mLocaleSubscription = texts->ELocalizationChanged.Add([this] { LocalizationSelected(); });
    } else {
        bus.Unbinding(GameEvent::kEventGoNextLevel, nextLevel);
        bus.Unbinding(GameEvent::kEventLevelName, levelName);
        bus.Unbinding(GameEvent::kEventGamePlayMask, mask);
        if (texts && mLocaleSubscription) texts->ELocalizationChanged.Remove(mLocaleSubscription);
        mLocaleSubscription = 0;
    }
}

void GamePlayView::Open() {
    Bind(true);
    if (engine::GameObject* mask = Mask.Get()) mask->SetActive(false);
    UIBase::Open();
}

void GamePlayView::Close() {
    Bind(false);
    UIBase::Close();
}

void GamePlayView::OnDestroy() { Bind(false); }

void GamePlayView::SettingBtn_OnClick() {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->OpenUIPage_WithFog(UIPage::Setting);
    if (OnPause) OnPause(true);
    if (ui) ui->CloseAllUIPopup();
}

void GamePlayView::ResetBtn_OnClick() {
    if (OnRestart) OnRestart();
}

void GamePlayView::ReturnBtn_OnClick() {
    LeaveLevelPopupView* question = LeavePopup.Get();
    if (question != nullptr && HasJumpsMade && HasJumpsMade()) {
        question->Ask([page = engine::Ref<GamePlayView>(this)] {
            if (GamePlayView* view = page.Get()) view->LeaveLevel();
        });
        return;
    }
    LeaveLevel();
}

void GamePlayView::LeaveLevel() {
    if (OnStop) OnStop();
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseAllUIPopup();
        ui->OpenUIPage_WithFog(UIPage::LevelSelect);
    }
}

void GamePlayView::TipBtn_OnClick() {
    if (OnPause) OnPause(true);
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPopup(UIPopup::TipOverview);
}

void GamePlayView::FallbackBtn_OnClick() {
    if (OnUndo) OnUndo();
}

void GamePlayView::ReallyShow_Anim() {
    if (OnReallyShow) OnReallyShow();
}

void GamePlayView::RefreshLevelIndex(const Tovrin::Core::EventArg& rEventArg) {
    levelName = rEventArg.Get<std::string>(0);
    if (engine::TextLabel* label = LevelText.Get()) label->SetText(levelName);
    engine::Image* icon = ChapterIcon.Get();
    if (icon == nullptr || rEventArg.Count() < 2) return;
    // The event carries the sender's sprite; the image shares it through its key, so it stays
    // drawable after the sender moves on to another chapter's icon.
    const auto* sprite = rEventArg.Get<const engine::Sprite*>(1);
    icon->sprite.reset();
    if (sprite != nullptr) {
        try {
            icon->sprite = engine::Sprite::Load(sprite->Name());
        } catch (const std::exception& e) {
            engine::PlatformLog::Warning(std::string("chapter icon not shown: ") + e.what());
        }
    }
    icon->gameObject().SetActive(icon->sprite != nullptr);
}

void GamePlayView::RefreshTipStatus(const Tovrin::Core::EventArg&) {
    if (engine::GameObject* tip = TipBtn.Get()) tip->SetActive(HasRecordedSolution ? HasRecordedSolution() : true);
    if (OnPause) OnPause(false);
}

void GamePlayView::GamePlayMask_OnHandler(const Tovrin::Core::EventArg& rEventArg) {
    if (engine::GameObject* mask = Mask.Get()) mask->SetActive(rEventArg.Get<bool>(0));
}

void GamePlayView::ShowNoWinCue(bool bShow) {
    engine::GameObject* cue = NoWinCue.Get();
    if (cue != nullptr && cue->ActiveSelf() != bShow) cue->SetActive(bShow);
}

bool GamePlayView::IsNoWinCueShown() const {
    const engine::GameObject* cue = NoWinCue.Get();
    return cue != nullptr && cue->ActiveSelf();
}

void GamePlayView::LocalizationSelected() {
    if (engine::TextLabel* label = LevelText.Get()) label->SetText(levelName);
}

bool GamePlayView::AcceptsKeys() const {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->CurrentPage() != UIPage::GamePlay || !IsActiveAndEnabled()) return false;
    if (const engine::GameObject* mask = Mask.Get(); mask && mask->ActiveSelf()) return false;
    return DesktopKeys::TopCoveringPopup() == nullptr;
}
