// The gameplay page over the board: level label, chapter icon, input mask, the five play buttons
// and the "no win from here" cue.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "core/EventArg.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "media/LocalizationChangedEvent.h"
#include "ui/JumpCountLabel.h"
#include "ui/LeaveLevelPopupView.h"
#include "ui/UIBase.h"

// The game layer fills the hooks. While the page is open it listens on the event bus for
// the level label, the next level and the input mask, and for locale changes; while it is
// closed it does not.
class GamePlayView : public UIBase {
public:
    // Pause (true) or resume (false) the level.
    std::function<void(bool bPause)> OnPause;
    std::function<void()> OnRestart;
    // Stop the level (return to the level select).
    std::function<void()> OnStop;
    std::function<void()> OnUndo;
    // Whether the level now played has a recorded solution (the hint button shows then).
    // Empty: the button shows.
    std::function<bool()> HasRecordedSolution;
    // Start-word hook: the open clip's event once the page is fully shown. The game layer
    // hands the current board's start word on to the story here when the board enables it.
    std::function<void()> OnReallyShow;
    // Whether a jump has been made that undo and restart would take back; empty: always. Read
    // each frame: the two buttons are drawn disabled and take no press while it is false.
    std::function<bool()> CanTakeBack;
    // Whether a jump of the level now played stands (one not taken back): leaving then asks
    // first. Empty: never asks.
    std::function<bool()> HasJumpsMade;
    // Drops the board's selection; true when there was one.
    std::function<bool()> DropSelection;
    // Whether the board now played can be shared as a code (a board opened from a code): the
    // share button shows then. Empty: it is hidden. OnShare copies the code.
    std::function<bool()> CanShare;
    std::function<void()> OnShare;
    // The title of a board outside the chapters in the language of the moment (a shared board,
    // today's board), shown in place of the level label; empty: the label as it came.
    std::function<std::string()> ReadBoardTitle;

    // Set when the template is built.
    engine::Ref<engine::GameObject> TipBtn;
    engine::Ref<engine::GameObject> ShareBtn;
    engine::Ref<engine::GameObject> Mask;
    // The quiet line that says the position can no longer be won; hidden until told.
    engine::Ref<engine::GameObject> NoWinCue;
    // Undo is drawn as the way out while the cue shows.
    engine::Ref<engine::Button> UndoBtn;
    engine::Ref<engine::Button> RestartBtn;
    engine::Ref<engine::TextLabel> LevelText;
    // The count of the jumps made in this game, under the level label.
    engine::Ref<JumpCountLabel> JumpCount;
    engine::Ref<engine::Image> ChapterIcon;
    // The question asked before a level with jumps made is left; without it the page leaves at once.
    engine::Ref<LeaveLevelPopupView> LeavePopup;
    // The last level label received; empty until the first one.
    std::string levelName;

    GamePlayView();
    ~GamePlayView() override;

    void Open() override;
    void Close() override;

    // "SettingBtn": settings page behind the fog, pause, close every recorded popup.
    void SettingBtn_OnClick();
    // "RestartBtn".
    void ResetBtn_OnClick();
    // "BackBtn": with a jump made, asks first (LeavePopup); then LeaveLevel.
    void ReturnBtn_OnClick();
    // Stop, close every recorded popup, level select behind the fog.
    void LeaveLevel();
    // "TipBtn": pause, then the hint overview (not recorded).
    void TipBtn_OnClick();
    // "UndoBtn".
    void FallbackBtn_OnClick();
    // "ShareBtn".
    void ShareBtn_OnClick();
    void ReallyShow_Anim();

    // kEventLevelName: argument 0 the label (string), argument 1 the chapter icon (sprite).
    void RefreshLevelIndex(const Tovrin::Core::EventArg& rEventArg);
    void RefreshTipStatus(const Tovrin::Core::EventArg& rEventArg);
    void GamePlayMask_OnHandler(const Tovrin::Core::EventArg& rEventArg);
    // Shows or hides the "no win from here" cue (the game layer's watch of the board decides).
    void ShowNoWinCue(bool bShow);
    bool IsNoWinCueShown() const;

    // After a locale change: the kept label again.
    void LocalizationSelected();

    // Whether a key may act as one of the page's buttons (or play the board) now: the page is
    // the current one and shown, the mask is down and no popup that covers the page is open.
    bool AcceptsKeys() const;

    // The undo and restart buttons' looks: disabled, the way out (undo while the cue shows), or
    // plain.
    enum class ButtonLook { Plain, Disabled, WayOut };
    // The child that marks the way out, shown only then.
    static constexpr const char* kWayOutMark = "WayOutMark";
    static ButtonLook LookOf(const engine::Button* button);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(bool bBind);
    void ApplyButtonLooks();
    bool mBound = false;
    LocalizationChangedEvent::HandlerId mLocaleSubscription = 0;
    // The label's place beside the chapter icon (x and width), kept from the template; alone it
    // is this wide, between the bar's two buttons.
    engine::Vec2 mLevelTextPlace{0.0f, 0.0f};
    bool mLevelTextPlaceKept = false;
    static constexpr float kLevelTextAloneWidth = 320.0f;
};
