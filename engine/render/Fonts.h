// Font families by name (found through fontconfig, or bundled in the browser) and the default family texts use; glyphs
// a family lacks come from the fallback families (a CJK one among them), and what no font of the
// system has comes from the game's own fallback fonts.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace engine {

class Fonts {
public:
    static void SetDefaultFamily(std::string family);
    static const std::string& DefaultFamily();
    static void SetFallbackFamilies(std::vector<std::string> families);
    static const std::vector<std::string>& FallbackFamilies();
    // The font file for the family: fontconfig's pick on a desktop, the bundled file in the
    // browser (empty when nothing matches).
    static std::string FindFile(const std::string& family);

    // The game's own fallback fonts (assets/fonts, cut to the characters it draws), in the order
    // they are tried: used where no font of the system draws a text whole. Only those whose file
    // is there.
    struct Bundled {
        std::string family;
        std::string file;
    };
    static std::vector<Bundled> BundledFallbacks();
};

} // namespace engine
