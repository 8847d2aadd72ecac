// The browser has no font service: the families the game uses map to the font files bundled
// with the page's data.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/render/Fonts.h"

namespace engine {

std::string Fonts::FindFile(const std::string& family) {
    struct Bundled {
        const char* family;
        const char* file;
    };
    static constexpr Bundled kBundled[] = {
        {"dejavu sans", "/fonts/DejaVuSans.ttf"},
        {"wenquanyi micro hei", "/fonts/wqy-microhei.ttf"},
    };
    std::string key = family;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Bundled& b : kBundled)
        if (key == b.family) return b.file;
    return {};
}

} // namespace engine
