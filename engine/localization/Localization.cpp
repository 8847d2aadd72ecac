// The localization service.
// SPDX-License-Identifier: MIT
#include "engine/localization/Localization.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/StrictJson.h"
#include "engine/localization/LocaleChoice.h"
#include "engine/render/Fonts.h"

namespace engine {

namespace {

// Keeps the one process-wide record of offered locales, the selected one and the change handlers,
// and loads string tables for a locale. The locale list is read either by Initialize or, on first
// need, by Loaded, through which the selecting and querying calls go. A change of selection passes
// through Select, which updates the state and the default font before it tells the handlers. Table
// loading takes its locale from the selection unless the caller names one.
struct State {
    bool loaded = false;
    std::vector<LocaleInfo> locales;
    // Index into locales; it must stay below the list's size.
    std::size_t selected = 0;
    std::vector<std::pair<Localization::HandlerId, Localization::LocaleChangedHandler>> handlers;
    // Counts up with each added handler, so an id is not given out twice between resets.
    Localization::HandlerId nextHandler = 1;
};

State& S() {
    // Built on the first call, so other static objects can use the service whatever their
    // initialisation order.
    static State state;
    return state;
}

std::vector<LocaleInfo> ReadLocales() {
    const auto path = AssetPaths::Resolve(Localization::kLocalesKey);
    const std::string where = path.string();
    nlohmann::json doc;
    try {
        doc = StrictJson::Parse(Files::ReadAllText(path));
    } catch (const StrictJson::Error& e) {
        throw std::invalid_argument(where + ": " + e.what());
    } catch (const std::exception& e) {
        // Parse errors are handled above; other failures, such as an unreadable file, also leave
        // as std::invalid_argument naming the path.
        throw std::invalid_argument(where + ": cannot be read (" + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("locales") || !doc["locales"].is_array() || doc["locales"].empty())
        throw std::invalid_argument(where + ": needs a non-empty array \"locales\"");
    std::vector<LocaleInfo> out;
    for (std::size_t i = 0; i < doc["locales"].size(); ++i) {
        const auto& l = doc["locales"][i];
        // Returns a required field of entry i, or throws naming it, for example "locales[1].font
        // must be a non-empty text".
        auto text = [&](const char* field) {
            if (!l.is_object() || !l.contains(field) || !l[field].is_string() || l[field].get<std::string>().empty())
                throw std::invalid_argument(where + ": locales[" + std::to_string(i) + "]." + field +
                                            " must be a non-empty text");
            return l[field].get<std::string>();
        };
        out.push_back({text("code"), text("name"), text("font")});
    }
    bool hasFallback = false;
    // The default selection, LocaleChoice::Choose and the table fallback all count on "en" being
    // in the list.
    for (const auto& l : out) hasFallback |= l.code == Localization::kFallbackLocale;
    if (!hasFallback) throw std::invalid_argument(where + ": the locale \"en\" must be offered");
    return out;
}

State& Loaded() {
    State& s = S();
    if (!s.loaded) {
        s.locales = ReadLocales();
        s.selected = 0;
        for (std::size_t i = 0; i < s.locales.size(); ++i)
            if (s.locales[i].code == Localization::kFallbackLocale) s.selected = i;
        // Set only after ReadLocales has succeeded: if it throws, the list still counts as unread
        // and the next call tries again.
        s.loaded = true;
    }
    return s;
}

void Select(std::size_t index) {
    State& s = Loaded();
    // Choosing the current locale again tells nobody.
    if (index == s.selected) return;
    s.selected = index;
    PlatformLog::Info("localization: locale " + s.locales[index].code);
    // Labels without a font of their own follow the locale's script.
    Fonts::SetDefaultFamily(s.locales[index].font);
    // A copy, so handlers may add or remove handlers while they are told.
    auto handlers = s.handlers;
    // Copied as well, so the reference given to handlers stays valid even if one of them has the
    // list read anew.
    const LocaleInfo locale = s.locales[index];
    // The selection has already changed, so a handler that asks for SelectedLocale gets the new
    // one. A handler added during this loop is first told at the next change.
    for (auto& [id, h] : handlers) h(locale);
}

std::string TableKey(const std::string& locale, const std::string& collection) {
    return "localization/" + locale + "/" + collection + ".json";
}

} // namespace

// Sets the selection directly, not through Select: no handler is told, and the default font is set
// even when the index stays the same.
void Localization::Initialize(std::string_view commandLineLocale) {
    State& s = S();
    s.locales = ReadLocales();
    s.loaded = true;
    const std::string code = LocaleChoice::Choose(commandLineLocale, LocaleChoice::SystemLanguages(), s.locales);
    for (std::size_t i = 0; i < s.locales.size(); ++i)
        if (s.locales[i].code == code) s.selected = i;
    Fonts::SetDefaultFamily(s.locales[s.selected].font);
    PlatformLog::Info("localization: locale " + code);
}

const std::vector<LocaleInfo>& Localization::Locales() { return Loaded().locales; }

const LocaleInfo& Localization::SelectedLocale() {
    State& s = Loaded();
    return s.locales[s.selected];
}

void Localization::SetSelectedLocale(std::string_view code) {
    State& s = Loaded();
    for (std::size_t i = 0; i < s.locales.size(); ++i)
        if (s.locales[i].code == code) return Select(i);
    // Choose gives the message that lists the offered locales.
    LocaleChoice::Choose(code, {}, s.locales);
}

void Localization::SelectNextLocale() {
    State& s = Loaded();
    // With three locales, index 2 wraps to 0; with a single one the index stays 0 and Select
    // returns at once.
    Select((s.selected + 1) % s.locales.size());
}

Localization::HandlerId Localization::AddSelectedLocaleChanged(LocaleChangedHandler handler) {
    State& s = S();
    const HandlerId id = s.nextHandler++;
    s.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Localization::RemoveSelectedLocaleChanged(HandlerId id) {
    auto& hs = S().handlers;
    std::erase_if(hs, [id](const auto& e) { return e.first == id; });
}

// Both names are taken by value so that the coroutine owns them; collection is still needed after
// the co_await.
Task<std::shared_ptr<const StringTable>> Localization::GetTableAsync(std::string collection, std::string asked) {
    const std::string locale = asked.empty() ? SelectedLocale().code : std::move(asked);
    // The collection forms a single file name in the key, so "ui/menu" is refused.
    if (!AssetPaths::IsValidKey(collection) || collection.find('/') != std::string::npos)
        throw std::invalid_argument("localization: '" + collection + "' is not a collection name");
    std::string tableLocale = locale;
    auto path = AssetPaths::Resolve(TableKey(locale, collection));
    // A missing English table has nothing to fall back to and goes straight to the error below.
    if (!Files::Exists(path) && locale != kFallbackLocale) {
        const auto fallback = AssetPaths::Resolve(TableKey(std::string(kFallbackLocale), collection));
        PlatformLog::Warning("localization: no '" + collection + "' table for '" + locale + "' (" + path.string() +
                             "), using English");
        path = fallback;
        // The table then reports the locale its texts are in, not the one asked for.
        tableLocale = kFallbackLocale;
    }
    if (!Files::Exists(path))
        throw std::runtime_error("localization: no '" + collection + "' table at " + path.string());
    std::string text = co_await Files::ReadAllTextAsync(path);
    co_return std::make_shared<const StringTable>(
        StringTable::Parse(text, std::move(collection), std::move(tableLocale), path.string()));
}

// Handler ids start at 1 again, so an id from before the reset may later belong to another
// handler.
void Localization::ResetForTests() { S() = State{}; }

} // namespace engine
