// The main menu page: continue, play, settings and studio buttons, the first-opening clip and the starry sky.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"

#include "engine/Routine.h"
#include "engine/RoutineToken.h"
#include "ui/UIBase.h"

class MainMenuView : public UIBase {
public:
    // The trigger of the first opening (its clip's cue hides the start-up overlay).
    static constexpr std::string_view anim_opengamestart = "gameopen";
    // How often the starry sky is asked for again while the effects component is missing.
    static constexpr double kStarrySkyRetrySeconds = 0.1;

    // The fill of the button that leads into play.
    static constexpr engine::Color kPlayColor{0.16f, 0.55f, 0.42f, 1.0f};

    bool isFirstOpen = true;

    // Background-effect hooks, filled by whoever owns the effects component. StarrySkyReady
    // says whether that component exists now; left empty, a set OnStarrySkyShow counts as
    // ready. OnStarrySkyShow asks it to show the starry sky, OnStarrySkyHide to hide it.
    std::function<bool()> StarrySkyReady;
    std::function<void()> OnStarrySkyShow;
    std::function<void()> OnStarrySkyHide;

    // Continue: the level it leads to, as the label "2-3"; empty while nothing was played yet
    // (the button is then hidden). OnContinue starts that level. The game layer fills both.
    std::function<std::string()> ReadContinueLabel;
    std::function<void()> OnContinue;
    // Set when the template is built: the button and its level label.
    engine::Ref<engine::GameObject> ContinueBtn;
    engine::Ref<engine::TextLabel> ContinueLevelText;
    // Play's fill: the game's green while it is the way in, the plain button colour beside Continue.
    engine::Ref<engine::Image> PlayBtnFill;

    // Today's board: whether there is one (the button is hidden without), how it stands
    // (won today, the days in a row), and its start. The game layer fills them.
    struct DailyStatus {
        bool Available = false;
        bool WonToday = false;
        int Streak = 0;
    };
    std::function<DailyStatus()> ReadDailyStatus;
    std::function<void()> OnDaily;
    // The system texts of the streak ("{0} days") and of today's win.
    static constexpr const char* kStreakTextKey = "mainmenu_daily_streak";
    // Set when the template is built: the button, its name and its streak line (the name moves
    // up to make room for the line while there is one).
    engine::Ref<engine::GameObject> DailyBtn;
    engine::Ref<engine::TextLabel> DailyTitleText;
    engine::Ref<engine::TextLabel> DailyStreakText;
    static constexpr float kDailyTitleRaise = 18.0f;

    MainMenuView();

    void Open() override;
    void Close() override;

    // "ContinueBtn": straight into the level Continue names.
    void ContinueBtn_OnClick();
    // Shows Continue with its level, or hides it.
    void RefreshContinue();
    // "DailyBtn": today's board.
    void DailyBtn_OnClick();
    // Shows today's board's button with its streak, or hides it.
    void RefreshDaily();
    // The streak line: "3 days", a tick before it once today's board is won; empty for no streak.
    static std::string DailyStreakLine(const DailyStatus& status);
    // "StartBtn": to the level select behind the fog.
    void PlayBtn_OnClick();
    // "SettingBtn": to the settings page behind the fog.
    void SettingBtn_OnClick();
    // "StudioBtn": opens the studio popup without recording it.
    void StudioBtn_OnClick();

    void OpenGameStart_Anim();
    // Starts Show_StarrySky (a run still waiting from an earlier opening is replaced).
    void OpenEnd_Anim();
    // Hides the starry sky, and stops a run still waiting for the effects component.
    void CloseStart_Anim();

    // Asks for the starry sky until the effects component exists, every kStarrySkyRetrySeconds.
    static engine::Routine Show_StarrySky(engine::Ref<MainMenuView> rView);

private:
    void StopStarrySky();
    engine::RoutineToken mStarrySky;
    bool mStarrySkyOnRunner = false; // started on the routine runner, else on this component
};
