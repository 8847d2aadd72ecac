// The localization service: offered locales, the selected one and its change notification, and
// string tables loaded from assets/localization/<locale>/<collection>.json.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "engine/localization/LocaleInfo.h"
#include "engine/localization/StringTable.h"

namespace engine {

// Main thread only.
class Localization {
public:
    using LocaleChangedHandler = std::function<void(const LocaleInfo&)>;
    using HandlerId = std::uint64_t;

    // The asset key of the list of offered locales.
    static constexpr std::string_view kLocalesKey = "localization/locales.json";
    static constexpr std::string_view kFallbackLocale = "en";

    // Reads the offered locales and selects the start-up one (see LocaleChoice::Choose). Throws
    // std::invalid_argument for a bad command-line locale or a broken locale list. Without this
    // call the list is read on first use and English is selected.
    static void Initialize(std::string_view commandLineLocale);

    static const std::vector<LocaleInfo>& Locales();
    static const LocaleInfo& SelectedLocale();
    // Selects an offered locale (std::invalid_argument otherwise) and, when it differs from the
    // current one, tells every handler.
    static void SetSelectedLocale(std::string_view code);
    // Selects the next offered locale, after the last the first (the desktop language key).
    static void SelectNextLocale();

    static HandlerId AddSelectedLocaleChanged(LocaleChangedHandler handler);
    static void RemoveSelectedLocaleChanged(HandlerId id);

    // The collection's table for the selected locale (or for locale, when given), read in the
    // background. A locale without that table gets the English one, with one line in the
    // platform log. Faults with a message naming the file when no table exists or the file is
    // broken.
    static Task<std::shared_ptr<const StringTable>> GetTableAsync(std::string collection, std::string locale = {});

    // Back to a fresh start (locale list unread, English, no handlers), for tests.
    static void ResetForTests();
};

} // namespace engine
