// The state of one entry of the hint list.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

enum class TipUnitStatus : std::int32_t {
    LoadFailed = 0,  // the next hint to unlock, but no video is ready
    LoadSuccess = 1, // the next hint to unlock, and a video is ready
    Unlock = 2,
    Locked = 3, // an earlier hint must be unlocked first
};
