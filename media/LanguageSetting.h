// The player's chosen language, remembered across runs in a small settings file of its own
// beside the save file (whose format stays as it is).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/localization/LocaleInfo.h"

// The file holds one JSON object: {"locale": "<code>"}. Main thread only.
class LanguageSetting {
public:
    static constexpr const char* kFileName = "settings.json";
    // A real file holds a few bytes; a larger one is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    // The data folder joined to kFileName.
    static std::filesystem::path FilePath();

    // The saved locale code, or "" when there is no file. A file that cannot be read, is too
    // large, is not such an object, has other fields, or names a locale not offered, is moved
    // aside to "<file>.broken-N" (never replaced), and the platform log says once what was
    // wrong, where, and where it went; then "" is returned and the caller's default holds.
    static std::string Load(const std::filesystem::path& file, const std::vector<engine::LocaleInfo>& offered);
    // The file's text for a code.
    static std::string Text(const std::string& code);
    // Writes the file atomically in the background; a failure is logged, nothing else.
    static void Save(const std::filesystem::path& file, const std::string& code);
    // Selects the saved locale if there is one, unless the command line chose one already.
    static void ApplySaved(const std::string& commandLineLocale);
};
