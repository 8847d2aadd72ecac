// The player's settings kept outside the save file (whose format stays as it is): the chosen
// language, the gameplay page's "no win from here" switch, reduced motion and the text size, in
// a small file of their own.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/LocaleInfo.h"

// The file holds one JSON object with optional fields:
//   {"locale": "<code>", "noWinCue": false, "reducedMotion": true, "textSize": 150}
// (other fields are ignored, and not written back). A missing "locale" leaves the system's
// language; a missing "noWinCue" means the cue is on; a missing "reducedMotion" follows what the
// system asks for (the browser's prefers-reduced-motion), so the player's own choice, once made,
// is kept whatever the system says; a missing "textSize" is 100 (per cent). Main thread only.
class LanguageSetting {
public:
    static constexpr const char* kFileName = "settings.json";
    // A real file holds a few bytes; a larger one is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    // The text sizes offered, in per cent of the layouts' own sizes.
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    // What the file holds; a field it leaves out keeps its default here.
    struct Values {
        std::string locale;   // "" : none chosen, the system's language
        bool noWinCue = true; // the gameplay page shows when a position can no longer be won
        std::optional<bool> reducedMotion; // none chosen: the system's preference
        int textSize = 100;                // one of kTextSizes
        bool operator==(const Values&) const = default;
    };

    // The data folder joined to kFileName.
    static std::filesystem::path FilePath();

    // The saved values, or the defaults when there is no file. Fields other than the two (a newer
    // version's) are ignored with one log line naming the file and them. A file that cannot be
    // read, is too large, is not such an object, has a field of the wrong kind, or names a locale
    // not offered, is moved aside to "<file>.broken-N" (never replaced), and the platform log
    // says once what was wrong, where, and where it went; then the defaults are returned.
    static Values LoadValues(const std::filesystem::path& file, const std::vector<engine::LocaleInfo>& offered);
    // The saved locale code, or "" (see LoadValues).
    static std::string Load(const std::filesystem::path& file, const std::vector<engine::LocaleInfo>& offered);
    // The values a file's text holds; throws std::runtime_error saying what is wrong (LoadValues
    // adds where, and keeps the file aside). Other fields are ignored and, when pIgnoredFields is
    // given, named there in file order.
    static Values Parse(const std::string& text, const std::vector<engine::LocaleInfo>& offered,
                        std::vector<std::string>* pIgnoredFields = nullptr);
    // The file's text for the values: a field at its default is left out.
    static std::string Text(const Values& values);

    // The values of this run: those read by ApplySaved, with every change saved since.
    static const Values& Current();
    // Records the locale in Current and writes Current to the file atomically in the background,
    // one write at a time and the newest last; a failure is logged, nothing else.
    static void Save(const std::filesystem::path& file, const std::string& code);
    // The same for the no-win switch, reduced motion and the text size (one of kTextSizes).
    static void SaveNoWinCue(const std::filesystem::path& file, bool bOn);
    static void SaveReducedMotion(const std::filesystem::path& file, bool bOn);
    static void SaveTextSize(const std::filesystem::path& file, int percent);
    // Whether motion is reduced this run: the player's choice, else the system's preference.
    static bool ReducedMotion();
    // The text size of this run as a factor (1, 1.25 or 1.5).
    static float TextScale() { return static_cast<float>(Current().textSize) / 100.0f; }
    // Counts every change of the values of this run, so those who apply them can tell when to.
    static std::uint64_t Revision();
    // Reads the file into Current and selects the saved locale if there is one, unless the
    // command line chose one already.
    static void ApplySaved(const std::string& commandLineLocale);
    // Current back to the defaults (tests start from a clean run).
    static void ResetForTests();
};
