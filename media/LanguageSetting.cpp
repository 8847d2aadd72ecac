// Reading and writing the settings file strictly, keeping a broken one aside.
// SPDX-License-Identifier: MIT
#include "media/LanguageSetting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/IAsyncHelper.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/Task.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"

namespace {
// Keeps the player's settings in memory and mirrors them to one small JSON file. At startup
// ApplySaved loads and checks the file, and a file that cannot be used is moved aside and replaced
// by defaults. Afterwards each Save method changes the values in memory, then queues the full text
// for an asynchronous write. The values, the revision counter and the write queue are
// function-local statics shared by all of these functions, and they carry no lock.
LanguageSetting::Values& CurrentValues() {
    static LanguageSetting::Values values;
    return values;
}
std::uint64_t& RevisionCounter() {
    // Starts at 1, so a caller that remembers 0 sees a difference on its first look.
    static std::uint64_t revision = 1;
    return revision;
}
bool IsKnownField(const std::string& key) {
    return key == "locale" || key == "noWinCue" || key == "reducedMotion" || key == "textSize";
}
// One write at a time, the newest text last: two quick changes never end with the older one
// on disk (two writes at once may finish in either order).
struct Writes {
    bool busy = false;
    std::optional<std::pair<std::filesystem::path, std::string>> next;
};
Writes& PendingWrites() {
    static Writes writes;
    return writes;
}
engine::Task<void> WriteNewest() {
    Writes& writes = PendingWrites();
    writes.busy = true;
    while (writes.next) {
        auto [file, text] = std::move(*writes.next);
        // Cleared before the write is awaited, so a change made meanwhile lands in next and the
        // loop picks it up. If A is being written while B and then C arrive, C replaces B and the
        // disk sees A, then C.
        writes.next.reset();
        try {
            co_await engine::Files::WriteAllTextAsync(file, text);
        } catch (...) {
            writes.busy = false; // the next change writes again, with everything
            throw;
        }
    }
    writes.busy = false;
}
void WriteCurrent(const std::filesystem::path& file) {
    // Counts the change in memory, whether or not the write then succeeds.
    ++RevisionCounter();
    Writes& writes = PendingWrites();
    // The text is taken now and holds all the settings, so replacing one still waiting loses no
    // other change. When a write is already running, its loop takes this text and no second writer
    // is started.
    writes.next.emplace(file, LanguageSetting::Text(LanguageSetting::Current()));
    if (!writes.busy) Tovrin::Core::IAsyncHelper::Wrapper(WriteNewest());
}
} // namespace

// Strict about known fields: one wrong type or value throws, and no partly filled result comes
// back. A field that is absent keeps the initial value from Values. The ignored names are optional
// output, and the list is emptied first.
LanguageSetting::Values LanguageSetting::Parse(const std::string& text, const std::vector<engine::LocaleInfo>& offered,
                                               std::vector<std::string>* pIgnoredFields) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) { // a syntax error, or a number out of range
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object())
        throw std::runtime_error(
            "expected an object {\"locale\": \"<code>\", \"noWinCue\": true, "
            "\"reducedMotion\": false, \"textSize\": 100}");
    // A newer version's fields are left to it; the known ones still count.
    if (pIgnoredFields) pIgnoredFields->clear();
    for (const auto& [key, value] : j.items())
        if (!IsKnownField(key) && pIgnoredFields) pIgnoredFields->push_back(key);
    LanguageSetting::Values values;
    if (const auto cue = j.find("noWinCue"); cue != j.end()) {
        if (!cue->is_boolean()) throw std::runtime_error("field \"noWinCue\" must be true or false");
        values.noWinCue = cue->get<bool>();
    }
    if (const auto motion = j.find("reducedMotion"); motion != j.end()) {
        if (!motion->is_boolean()) throw std::runtime_error("field \"reducedMotion\" must be true or false");
        values.reducedMotion = motion->get<bool>();
    }
    if (const auto size = j.find("textSize"); size != j.end()) {
        // The integer test comes first, so the conversion runs only on an integer: 125 passes,
        // while 125.0, "125" and 110 are refused.
        const bool known = size->is_number_integer() && std::find(kTextSizes.begin(), kTextSizes.end(),
                                                                  size->get<std::int64_t>()) != kTextSizes.end();
        if (!known) throw std::runtime_error("field \"textSize\" must be 100, 125 or 150, not " + size->dump());
        values.textSize = size->get<int>();
    }
    // Read last because both successful ways out below return values, which must hold the other
    // fields by then.
    const auto it = j.find("locale");
    if (it == j.end()) return values;
    if (!it->is_string()) throw std::runtime_error("field \"locale\" must be a string");
    const std::string code = it->get<std::string>();
    for (const engine::LocaleInfo& locale : offered) {
        if (locale.code == code) {
            values.locale = code;
            return values;
        }
    }
    // The message lists the offered codes, so the log shows what the file could have said.
    std::string known;
    for (const engine::LocaleInfo& locale : offered) known += (known.empty() ? "" : ", ") + locale.code;
    throw std::runtime_error("field \"locale\": \"" + code + "\" is not offered (offered: " + known + ")");
}

std::filesystem::path LanguageSetting::FilePath() { return engine::DataFolder::Path() / kFileName; }

// Writes only what differs from the defaults or was chosen. With no locale, the win cue left on,
// reduced motion chosen as false and text size 125, the result is
// {"reducedMotion":false,"textSize":125} and a newline.
std::string LanguageSetting::Text(const Values& values) {
    nlohmann::json j = nlohmann::json::object();
    if (!values.locale.empty()) j["locale"] = values.locale;
    if (!values.noWinCue) j["noWinCue"] = false;
    // Tests whether a choice exists, not what it is: a chosen false must be written, or the next
    // run would follow the system's preference again.
    if (values.reducedMotion) j["reducedMotion"] = *values.reducedMotion;
    if (values.textSize != 100) j["textSize"] = values.textSize;
    return j.dump() + "\n";
}

// Does not pass a bad file on as an exception: the problem is logged and defaults come back. A
// missing file is normal and gives defaults without a log line.
LanguageSetting::Values LanguageSetting::LoadValues(const std::filesystem::path& file,
                                                    const std::vector<engine::LocaleInfo>& offered) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looks at the link itself rather than its target, so a link to nothing is not taken for a
    // missing file; it fails the regular-file test below and is reported.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return {};
    std::string problem;
    try {
        if (!fs::is_regular_file(fs::status(file, ec))) throw std::runtime_error("not a regular file");
        const std::uintmax_t size = fs::file_size(file);
        // Checked before reading, so an oversized file is never pulled into memory.
        if (size > kMaxFileBytes)
            throw std::runtime_error(std::to_string(size) + " bytes, more than " + std::to_string(kMaxFileBytes));
        std::vector<std::string> ignored;
        Values values = Parse(engine::Files::ReadAllText(file), offered, &ignored);
        if (!ignored.empty()) {
            std::string names;
            // Dumping the name as JSON quotes it and escapes control characters, so a line break
            // in a field name cannot split the log line.
            for (const std::string& name : ignored) names += (names.empty() ? "" : ", ") + nlohmann::json(name).dump();
            engine::PlatformLog::Warning("Settings file " + file.string() + ": ignored the field" +
                                         (ignored.size() > 1 ? "s " : " ") + names + ", unknown to this version");
        }
        return values;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    constexpr const char* kDefaults = "the system's language and the other defaults are used";
    try {
        // Moving the file away keeps its contents for the player, since the next change of a
        // setting writes a new file at this path. If the move fails, the log gives both reasons.
        const fs::path aside = engine::Files::KeepAside(file, ".broken-", true);
        engine::PlatformLog::Error("Settings file " + file.string() + " could not be used (" + problem +
                                   "); it was kept as " + aside.string() + " and " + kDefaults);
    } catch (const std::exception& e) {
        engine::PlatformLog::Error("Settings file " + file.string() + " could not be used (" + problem +
                                   ") nor moved aside (" + e.what() + "); " + kDefaults);
    }
    return {};
}

std::string LanguageSetting::Load(const std::filesystem::path& file, const std::vector<engine::LocaleInfo>& offered) {
    return LoadValues(file, offered).locale;
}

const LanguageSetting::Values& LanguageSetting::Current() { return CurrentValues(); }

void LanguageSetting::ResetForTests() {
    CurrentValues() = {};
    PendingWrites() = {};
    ++RevisionCounter();
}

std::uint64_t LanguageSetting::Revision() { return RevisionCounter(); }

bool LanguageSetting::ReducedMotion() {
    // A stored choice wins, including false; the system's preference counts only while none has
    // been made.
    return Current().reducedMotion.value_or(engine::Screen::PrefersReducedMotion());
}

void LanguageSetting::Save(const std::filesystem::path& file, const std::string& code) {
    CurrentValues().locale = code;
    WriteCurrent(file);
}

void LanguageSetting::SaveNoWinCue(const std::filesystem::path& file, bool bOn) {
    CurrentValues().noWinCue = bOn;
    WriteCurrent(file);
}

void LanguageSetting::SaveReducedMotion(const std::filesystem::path& file, bool bOn) {
    CurrentValues().reducedMotion = bOn;
    WriteCurrent(file);
}

void LanguageSetting::SaveTextSize(const std::filesystem::path& file, int percent) {
    // Refused before anything changes, because Parse would reject the whole file over a size
    // outside the list.
    if (std::find(kTextSizes.begin(), kTextSizes.end(), percent) == kTextSizes.end())
        throw std::invalid_argument("text size " + std::to_string(percent) + " is not offered (100, 125 or 150)");
    CurrentValues().textSize = percent;
    WriteCurrent(file);
}

void LanguageSetting::ApplySaved(const std::string& commandLineLocale) {
    CurrentValues() = LoadValues(FilePath(), engine::Localization::Locales());
    ++RevisionCounter();
    // A locale from the command line wins for this run, but the saved one stays in the values, so
    // a later write of another setting does not drop it. The other settings apply either way.
    if (!commandLineLocale.empty() || CurrentValues().locale.empty()) return;
    engine::Localization::SetSelectedLocale(CurrentValues().locale);
}
