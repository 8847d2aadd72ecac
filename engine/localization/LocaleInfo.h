// One locale the game offers: its code, its name in its own language and its text font.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

struct LocaleInfo {
    std::string code;        // "en", "zh-Hans"
    std::string displayName; // "English", "简体中文"
    std::string font;        // font family that covers the locale's script
};

} // namespace engine
