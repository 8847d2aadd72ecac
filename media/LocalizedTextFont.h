// Names, per locale, the text font to use; a locale without its own entry uses the locale's font.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "engine/localization/LocaleInfo.h"

class LocalizedTextFont {
public:
    // Font family by locale code; set with the scene. Empty: every locale's own font.
    std::map<std::string, std::string> fonts;

    // The font family for the locale.
    std::string FontFor(const engine::LocaleInfo& locale) const;
};
