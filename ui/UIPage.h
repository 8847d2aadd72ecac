// The pages: the game's main screens, exactly one current at a time.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

enum class UIPage : std::int32_t {
    None = 0,        // no page is current yet
    MainMenu = 1,    // MainMenuView
    GamePlay = 2,    // GamePlayView
    LevelSelect = 3, // LevelSelectView
    Setting = 4,     // SettingView
};
