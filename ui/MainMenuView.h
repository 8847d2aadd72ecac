// The plain main menu page: play, settings and studio buttons.
#pragma once

#include <functional>
#include <string_view>

#include "ui/UIBase.h"

class MainMenuView : public UIBase {
public:
    // The trigger of the first opening (its clip's cue hides the start-up overlay).
    static constexpr std::string_view anim_opengamestart = "gameopen";

    bool isFirstOpen = true;
    // Background-effect hooks: asked to show the starry sky when the open clip has ended and
    // to hide it when the close clip begins. Empty: nothing.
    std::function<void()> OnStarrySkyShow;
    std::function<void()> OnStarrySkyHide;

    MainMenuView();

    void Open() override;
    void Close() override;

    // "StartBtn": to the level select behind the fog.
    void PlayBtn_OnClick();
    // "SettingBtn": to the settings page behind the fog.
    void SettingBtn_OnClick();
    // "StudioBtn": opens the studio popup without recording it.
    void StudioBtn_OnClick();

    void OpenGameStart_Anim();
    void OpenEnd_Anim();
    void CloseStart_Anim();
};
