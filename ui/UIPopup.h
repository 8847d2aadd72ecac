// The popups: views over the pages, several open at once.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

enum class UIPopup : std::int32_t {
    GameOver = 0,    // GameOverPopupView
    StartWord = 1,   // StartWordPopupView
    RandomWords = 2, // RandomWordPopupView
    TipOverview = 3, // TipOverviewView
    TipDetail = 4,   // TipDetailView
    Studio = 5,      // StudioPopupView
};
