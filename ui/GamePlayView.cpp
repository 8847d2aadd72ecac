// The gameplay page: its buttons, the bus events it follows while open, and the key rule.
// SPDX-License-Identifier: MIT
#include "ui/GamePlayView.h"

#include "engine/render/RectTransform.h"

#include <exception>
#include <string>

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/PlatformLog.h"
#include "engine/render/Sprite.h"
#include "media/LocalizationManager.h"
#include "ui/DesktopKeys.h"
#include "ui/UIManager.h"
#include "ui/ViewWidgets.h"

using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;
using Tovrin::Core::Listener;

namespace {
// The way out: the bright mark colour with dark words, so it stands out among the blue buttons
// by more than its hue.
constexpr engine::Color kWayOutColor{0.98f, 0.80f, 0.30f, 1.0f};
// Also fills the bar at the button's left edge, so words and bar match.
constexpr engine::Color kWayOutTextColor{0.10f, 0.08f, 0.03f, 1.0f};
// Disabled: a dim fill and dim words, and no press.
constexpr engine::Color kDisabledColor{0.18f, 0.20f, 0.25f, 1.0f};
constexpr engine::Color kDisabledTextColor{0.55f, 0.57f, 0.62f, 1.0f};

// Sets every part of a look together. LookOf reads the look back from interactable and the mark,
// so those two must stay in step with the colours here; otherwise ApplyButtonLooks would skip a
// needed change or repaint on every frame.
void SetLook(engine::Button* button, GamePlayView::ButtonLook look) {
    if (button == nullptr) return;
    button->interactable = look != GamePlayView::ButtonLook::Disabled;
    engine::GameObject& object = button->gameObject();
    const engine::Color fill = look == GamePlayView::ButtonLook::Disabled ? kDisabledColor
                               : look == GamePlayView::ButtonLook::WayOut ? kWayOutColor
                                                                          : ViewWidgets::ButtonColor();
    const engine::Color words = look == GamePlayView::ButtonLook::Disabled ? kDisabledTextColor
                                : look == GamePlayView::ButtonLook::WayOut ? kWayOutTextColor
                                                                           : ViewWidgets::TextColor();
    if (auto* image = object.GetComponent<engine::Image>()) image->color = fill;
    if (engine::GameObject* text = object.Find("Text"))
        if (auto* label = text->GetComponent<engine::TextLabel>()) label->color = words;
    // The way out also has a shape of its own: a bar of light along its left edge.
    const bool wayOut = look == GamePlayView::ButtonLook::WayOut;
    // The mark is made the first time a button becomes the way out and is only switched on and off
    // after that.
    engine::GameObject* mark = object.Find(GamePlayView::kWayOutMark);
    if (mark == nullptr && wayOut) {
        mark = engine::GameObject::Create(GamePlayView::kWayOutMark, &object);
        auto* rect = mark->AddComponent<engine::RectTransform>();
        // Pinned to the left edge over the button's full height. With the centred pivot the bar
        // spans 10 to 26 across and loses 18 at each end: a button 100 high gets a bar 64 high.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {10.0f, 0.0f};
        rect->sizeDelta = {16.0f, -36.0f};
        auto* image = mark->AddComponent<engine::Image>();
        image->color = kWayOutTextColor;
        image->raycastTarget = false;
    }
    if (mark != nullptr) mark->SetActive(wayOut);
}
} // namespace

GamePlayView::GamePlayView() {
    AddAnimationEvent("ReallyShow_Anim", [this] { ReallyShow_Anim(); });
}

GamePlayView::~GamePlayView() = default;

// mBound makes repeated calls harmless: opening twice adds no second set of listeners, and
// OnDestroy after Close does nothing.
void GamePlayView::Bind(bool bBind) {
    if (bBind == mBound) return;
    mBound = bBind;
    EventManager& bus = EventManager::Instance();
    // Made anew on each call, so Unbinding receives a listener equal to the bound one, built from
    // the same object and method. An event added to one branch needs its pair in the other.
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
        // The subscription's callback captures this, so it has to go before the page does. Zero
        // means no subscription is held.
        if (texts && mLocaleSubscription) texts->ELocalizationChanged.Remove(mLocaleSubscription);
        mLocaleSubscription = 0;
    }
}

void GamePlayView::Open() {
    // Bound before the base class opens the page, so an event sent during that opening is already
    // heard.
    Bind(true);
    // A mask left on from an earlier showing would keep AcceptsKeys false.
    if (engine::GameObject* mask = Mask.Get()) mask->SetActive(false);
    UIBase::Open();
}

void GamePlayView::Close() {
    Bind(false);
    UIBase::Close();
}

// Covers a page destroyed while still open, which would otherwise leave listeners pointing at it.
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

// Asks first only when the popup is set and HasJumpsMade reports true; with either missing, the
// level is left at once.
void GamePlayView::ReturnBtn_OnClick() {
    LeaveLevelPopupView* question = LeavePopup.Get();
    if (question != nullptr && HasJumpsMade && HasJumpsMade()) {
        // The answer comes later, when the page may be gone, so the callback holds a Ref instead
        // of this and does nothing if the page no longer exists.
        question->Ask([page = engine::Ref<GamePlayView>(this)] {
            if (GamePlayView* view = page.Get()) view->LeaveLevel();
        });
        return;
    }
    LeaveLevel();
}

// The game is told to stop before the popups close and the page changes.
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

void GamePlayView::ShareBtn_OnClick() {
    if (OnShare) OnShare();
}

void GamePlayView::ReallyShow_Anim() {
    if (OnReallyShow) OnReallyShow();
}

// Argument 0 is the level name, kept so that a language change can show it again. Argument 1, the
// chapter sprite, is optional: an event with the name alone leaves the icon and the label's place
// as they were.
void GamePlayView::RefreshLevelIndex(const Tovrin::Core::EventArg& rEventArg) {
    levelName = rEventArg.Get<std::string>(0);
    LocalizationSelected();
    engine::Image* icon = ChapterIcon.Get();
    if (icon == nullptr || rEventArg.Count() < 2) return;
    // Without a chapter icon (a board outside the chapters) the label takes the middle of the bar.
    const auto centreLabel = [this](bool bBesideIcon) {
        engine::TextLabel* label = LevelText.Get();
        auto* rect = label ? label->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) return;
        // Stores the label's own x and width (in x and y) once, before the first change. Storing
        // them again after a level without an icon would take the centred place for the original
        // one, and the label could not return beside the icon.
        if (!mLevelTextPlaceKept) mLevelTextPlace = {rect->anchoredPosition.x, rect->sizeDelta.x};
        mLevelTextPlaceKept = true;
        rect->anchoredPosition.x = bBesideIcon ? mLevelTextPlace.x : 0.0f;
        rect->sizeDelta.x = bBesideIcon ? mLevelTextPlace.y : kLevelTextAloneWidth;
    };
    // The event carries the sender's sprite; the image shares it through its key, so it stays
    // drawable after the sender moves on to another chapter's icon.
    const auto* sprite = rEventArg.Get<const engine::Sprite*>(1);
    // Cleared first, so a null sprite or a failed load ends with no icon instead of the previous
    // chapter's.
    icon->sprite.reset();
    if (sprite != nullptr) {
        try {
            icon->sprite = engine::Sprite::Load(sprite->Name());
        } catch (const std::exception& e) {
            engine::PlatformLog::Warning(std::string("chapter icon not shown: ") + e.what());
        }
    }
    icon->gameObject().SetActive(icon->sprite != nullptr);
    centreLabel(icon->sprite != nullptr);
}

// With its callback unset, the tip button shows but the share button stays hidden. The handler
// also lifts the pause that the settings and tip buttons set.
void GamePlayView::RefreshTipStatus(const Tovrin::Core::EventArg&) {
    if (engine::GameObject* tip = TipBtn.Get()) tip->SetActive(HasRecordedSolution ? HasRecordedSolution() : true);
    if (engine::GameObject* share = ShareBtn.Get()) share->SetActive(CanShare && CanShare());
    if (OnPause) OnPause(false);
}

void GamePlayView::GamePlayMask_OnHandler(const Tovrin::Core::EventArg& rEventArg) {
    if (engine::GameObject* mask = Mask.Get()) mask->SetActive(rEventArg.Get<bool>(0));
}

// Applies the looks at once, so the undo button changes together with the cue and does not wait
// for the next Update.
void GamePlayView::ShowNoWinCue(bool bShow) {
    engine::GameObject* cue = NoWinCue.Get();
    if (cue != nullptr && cue->ActiveSelf() != bShow) cue->SetActive(bShow);
    ApplyButtonLooks();
}

void GamePlayView::Update() { ApplyButtonLooks(); }

void GamePlayView::ApplyButtonLooks() {
    // An unset CanTakeBack counts as yes. Disabled wins over the cue: with the cue shown and
    // nothing to take back, both buttons are Disabled; with a move to take back, undo becomes
    // WayOut and restart stays Plain.
    const bool canTakeBack = !CanTakeBack || CanTakeBack();
    const ButtonLook undo = !canTakeBack        ? ButtonLook::Disabled
                            : IsNoWinCueShown() ? ButtonLook::WayOut
                                                : ButtonLook::Plain;
    const ButtonLook restart = canTakeBack ? ButtonLook::Plain : ButtonLook::Disabled;
    // Update runs this each frame, so a button is touched only when its present look differs from
    // the wanted one.
    if (engine::Button* button = UndoBtn.Get(); button && LookOf(button) != undo) SetLook(button, undo);
    if (engine::Button* button = RestartBtn.Get(); button && LookOf(button) != restart) SetLook(button, restart);
}

// Reads the look from the button itself, so there is no stored copy to fall out of date.
GamePlayView::ButtonLook GamePlayView::LookOf(const engine::Button* button) {
    if (button == nullptr) return ButtonLook::Plain;
    if (!button->interactable) return ButtonLook::Disabled;
    const engine::GameObject* mark = button->gameObject().Find(kWayOutMark);
    return mark != nullptr && mark->ActiveSelf() ? ButtonLook::WayOut : ButtonLook::Plain;
}

bool GamePlayView::IsNoWinCueShown() const {
    const engine::GameObject* cue = NoWinCue.Get();
    return cue != nullptr && cue->ActiveSelf();
}

// Runs on both a level-name event and a language change. A board title wins; without one, or when
// it is empty, the last level name is shown.
void GamePlayView::LocalizationSelected() {
    const std::string title = ReadBoardTitle ? ReadBoardTitle() : std::string();
    if (engine::TextLabel* label = LevelText.Get()) label->SetText(title.empty() ? levelName : title);
}

// Keys count only while this is the current page and active, its mask is off and no popup covers
// it. Without a UIManager the answer is no.
bool GamePlayView::AcceptsKeys() const {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->CurrentPage() != UIPage::GamePlay || !IsActiveAndEnabled()) return false;
    if (const engine::GameObject* mask = Mask.Get(); mask && mask->ActiveSelf()) return false;
    return DesktopKeys::TopCoveringPopup() == nullptr;
}
