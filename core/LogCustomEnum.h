// The categories of development logging.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace Tovrin::Core {

enum class LogCustomEnum : std::int32_t {
    Normal = 0,
    Tovrin = 1,
    TovrinEditor = 2,
    Diagnost = 3,
    Temp = 4,
    LevelEditor = 5,
    LevelRunTest = 6,
    UI = 7,
    Audio = 8,
    Localization = 9,
    Command = 10,
    Adv = 11,
};

} // namespace Tovrin::Core
