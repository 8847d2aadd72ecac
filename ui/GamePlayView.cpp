// The plain gameplay page: its buttons and the bus events it follows while open.
#include "ui/GamePlayView.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameEvent.h"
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
    const Listener levelName(this, &GamePlayView::LevelName_OnHandler);
    const Listener nextLevel(this, &GamePlayView::RefreshTipStatus);
    const Listener mask(this, &GamePlayView::GamePlayMask_OnHandler);
    if (bBind) {
        bus.Binding(GameEvent::kEventLevelName, levelName);
        bus.Binding(GameEvent::kEventGoNextLevel, nextLevel);
        bus.Binding(GameEvent::kEventGamePlayMask, mask);
    } else {
        bus.Unbinding(GameEvent::kEventLevelName, levelName);
        bus.Unbinding(GameEvent::kEventGoNextLevel, nextLevel);
        bus.Unbinding(GameEvent::kEventGamePlayMask, mask);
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

void GamePlayView::LevelName_OnHandler(const Tovrin::Core::EventArg& rEventArg) {
    if (engine::TextLabel* label = LevelText.Get()) label->SetText(rEventArg.Get<std::string>(0));
}

void GamePlayView::RefreshTipStatus(const Tovrin::Core::EventArg&) {
    if (engine::GameObject* tip = TipBtn.Get()) tip->SetActive(HasRecordedSolution ? HasRecordedSolution() : true);
    if (OnPause) OnPause(false);
}

void GamePlayView::GamePlayMask_OnHandler(const Tovrin::Core::EventArg& rEventArg) {
    if (engine::GameObject* mask = Mask.Get()) mask->SetActive(rEventArg.Get<bool>(0));
}
