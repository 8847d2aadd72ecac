// Per-locale text fonts.
// SPDX-License-Identifier: MIT
#include "media/LocalizedTextFont.h"

// Finds the font by locale code; an entry with empty text still wins.
std::string LocalizedTextFont::FontFor(const engine::LocaleInfo& locale) const {
    auto it = fonts.find(locale.code);
    return it != fonts.end() ? it->second : locale.font;
}
