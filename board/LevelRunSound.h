// The sound effects the level run asks for; the numbers match the audio layer's effect kinds.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

enum class LevelRunSound : std::int32_t {
    Eliminate = 0, // a jump's execution has ended
    Selected = 1,  // a piece was selected
};
