// A desktop finds a font family's file through fontconfig.
// SPDX-License-Identifier: MIT
#include "engine/render/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace engine {

std::string Fonts::FindFile(const std::string& family) {
    static std::mutex lock;
    static std::map<std::string, std::string> found;
    std::lock_guard guard(lock);
    if (auto it = found.find(family); it != found.end()) return it->second;

    std::string file;
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini); // hands fontconfig's caches back at exit, so leak checks stay quiet
        return true;
    }();
    if (ready) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            FcChar8* matchedFamily = nullptr;
            // fontconfig always answers with something; keep it only if the family is the one asked.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    found[family] = file;
    return file;
}

} // namespace engine
