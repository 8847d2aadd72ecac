// Picks the start-up locale from the command line, the system's language settings or English.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LocaleInfo.h"

namespace engine {

class LocaleChoice {
public:
    // The offered locale a language tag names ("zh_CN.UTF-8", "zh-Hans", "en-GB"): an exact
    // code first, then by language alone. Chinese of any region maps to the Chinese locale.
    static std::optional<std::string> Match(std::string_view tag, const std::vector<LocaleInfo>& offered);

    // commandLine (empty: not given) must name an offered locale, else std::invalid_argument
    // listing the offered ones. Without it, the first system language that matches; else "en".
    static std::string Choose(std::string_view commandLine, const std::vector<std::string>& systemLanguages,
                              const std::vector<LocaleInfo>& offered);

    // The system's language settings, most preferred first: LANGUAGE (a ':' list), LC_ALL,
    // LC_MESSAGES, LANG.
    static std::vector<std::string> SystemLanguages();
};

} // namespace engine
