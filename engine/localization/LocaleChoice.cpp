// Start-up locale choice.
// SPDX-License-Identifier: MIT
#include "engine/localization/LocaleChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

// Turns a command-line locale or a list of language tags into the code of an offered locale. Match
// compares tags in a normalised form but returns the code as the list spells it. Choose takes the
// system languages as an argument and reads no environment itself; SystemLanguages collects them
// for it.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh_CN.UTF-8@latin" -> "zh-cn"
std::string Normalise(std::string_view tag) {
    // Without a '.' or '@' the search gives npos and substr keeps the whole tag.
    std::string t = Lower(tag.substr(0, tag.find_first_of(".@")));
    std::replace(t.begin(), t.end(), '_', '-');
    return t;
}

std::string Language(const std::string& normalised) { return normalised.substr(0, normalised.find('-')); }

} // namespace

std::optional<std::string> LocaleChoice::Match(std::string_view tag, const std::vector<LocaleInfo>& offered) {
    const std::string t = Normalise(tag);
    // "C.UTF-8" normalises to "c", which names no language, so the caller can try its next tag.
    if (t.empty() || t == "c" || t == "posix") return std::nullopt;
    for (const auto& l : offered)
        if (Normalise(l.code) == t) return l.code;
    const std::string lang = Language(t);
    // "zh_CN.UTF-8" becomes "zh-cn", which is not equal to "zh-hans"; here both reduce to "zh" and
    // "zh-Hans" is returned. If several locales share the language, the first in the list wins.
    for (const auto& l : offered)
        if (Language(Normalise(l.code)) == lang) return l.code;
    return std::nullopt;
}

std::string LocaleChoice::Choose(std::string_view commandLine, const std::vector<std::string>& systemLanguages,
                                 const std::vector<LocaleInfo>& offered) {
    if (!commandLine.empty()) {
        // Compared as written, without normalising: "zh-hans" does not name "zh-Hans".
        for (const auto& l : offered)
            if (l.code == commandLine) return l.code;
        std::string list;
        for (const auto& l : offered) list += (list.empty() ? "" : ", ") + l.code;
        throw std::invalid_argument("--locale: '" + std::string(commandLine) + "' is not an offered locale (" + list +
                                    ")");
    }
    for (const auto& s : systemLanguages)
        if (auto m = Match(s, offered)) return *m;
    return "en";
}

std::vector<std::string> LocaleChoice::SystemLanguages() {
    std::vector<std::string> out;
    if (const char* language = std::getenv("LANGUAGE")) {
        std::string_view rest(language);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            // A colon at position 0 marks an empty item: "de::en" yields "de" and "en" only.
            if (colon != 0) out.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) out.emplace_back(v);
    return out;
}

} // namespace engine
