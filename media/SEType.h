// The kinds of sound effect the game requests.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

enum class SEType : std::int32_t {
    Eliminate = 0, // a jump's execution ends
    Selected = 1,  // a piece is selected
    Win = 2,       // a level is won
    UI = 3,        // a button with the button-sound component is clicked
    Tip = 4,       // an unlocked hint is opened
    Fog = 5,       // the fog between pages plays its sound cue
};
