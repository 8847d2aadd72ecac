// One log category's record: its tag, colour and whether its lines are held back.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/LogCustomEnum.h"
#include "engine/Color.h"

namespace Tovrin::Core {

class LogCustomData {
public:
    LogCustomData(bool bIsFilter, LogCustomEnum rType, std::string rTag, engine::Color rColor);

    // The prefix of the category's lines: "<color=#RRGGBB>[Tag]</color>", each channel as two
    // upper-case hexadecimal digits, rounded and clamped to 0..255.
    std::string ToString() const;

    bool IsFilter;  // true: lines of this category are not written
    LogCustomEnum Type;
    std::string Tag;
    engine::Color Color;
};

} // namespace Tovrin::Core
