// Reading the results file strictly, keeping a broken one aside, and writing it crash-safe.
// SPDX-License-Identifier: MIT
#include "save/LevelResults.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/StrictJson.h"

namespace Tovrin::Core {

namespace {

// A number from 1 to LevelResults::kMaxIndex + 1 written without sign or leading zero.
int ParseNumber(const std::string& text, const std::string& name) {
    const std::string what = "\"" + name + "\" is not a level name such as \"1-12\"";
    // Four characters are enough for kMaxIndex + 1 = 1000 and keep the sum below far from int
    // overflow. Refusing a leading zero gives each level one spelling, so "1-1" and "1-01" cannot
    // both stand in "best".
    if (text.empty() || text.size() > 4 || text[0] == '0') throw std::runtime_error(what);
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') throw std::runtime_error(what);
        value = value * 10 + (c - '0');
    }
    // Four digits can still exceed the limit: "1000" passes, "1001" is refused.
    if (value > LevelResults::kMaxIndex + 1) throw std::runtime_error(what);
    return value;
}

} // namespace

std::string LevelResults::Name(Level level) {
    return std::to_string(level.first + 1) + "-" + std::to_string(level.second + 1);
}

LevelResults::Level LevelResults::ParseName(const std::string& name) {
    // Splits at the first dash. In "1-2-3" the second part is "2-3", whose dash ParseNumber
    // refuses; in "-5" the first part is empty and is refused as well.
    const std::size_t dash = name.find('-');
    if (dash == std::string::npos) throw std::runtime_error("\"" + name + "\" is not a level name such as \"1-12\"");
    // Undoes the + 1 of Name: "2-12" becomes {1, 11}.
    return {ParseNumber(name.substr(0, dash), name) - 1, ParseNumber(name.substr(dash + 1), name) - 1};
}

LevelResults::Values LevelResults::Parse(const std::string& text, std::vector<std::string>* pIgnored) {
    nlohmann::json j;
    try {
        j = engine::StrictJson::Parse(text);
    } catch (const engine::StrictJson::Error& e) {
        throw std::runtime_error(e.Field().empty() ? std::string(e.what()) : e.Field() + ": " + e.Reason());
    }
    if (!j.is_object()) throw std::runtime_error("expected an object {\"best\": {\"1-1\": 5}, \"last\": \"1-1\"}");
    if (pIgnored) pIgnored->clear();
    // Unknown keys are only collected, never an error, so a file with extra fields still loads.
    for (const auto& [key, value] : j.items())
        if (key != "best" && key != "last" && key != "daily" && pIgnored) pIgnored->push_back(key);
    Values values;
    if (const auto best = j.find("best"); best != j.end()) {
        if (!best->is_object()) throw std::runtime_error("field \"best\" must be an object of level names and jumps");
        for (const auto& [name, jumps] : best->items()) {
            const std::string field = "best." + name;
            Level level;
            try {
                level = ParseName(name);
            } catch (const std::runtime_error& e) {
                throw std::runtime_error("field \"" + field + "\": " + e.what());
            }
            // The type is tested first because get would throw the library's own error, without
            // the field name. The range is tested in 64 bits before the narrowing below:
            // 4294967301 cut to a 32-bit int would pass as 5. A number written as 5.0 is a float
            // to the library and is refused.
            if (!jumps.is_number_integer() || jumps.get<std::int64_t>() < 1 || jumps.get<std::int64_t>() > kMaxJumps)
                throw std::runtime_error("field \"" + field + "\" must be a whole number of jumps from 1 to " +
                                         std::to_string(kMaxJumps) + ", is " + jumps.dump());
            values.best[level] = jumps.get<int>();
        }
    }
    if (const auto last = j.find("last"); last != j.end()) {
        if (!last->is_string()) throw std::runtime_error("field \"last\" must be a level name such as \"1-12\"");
        try {
            values.last = ParseName(last->get<std::string>());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string("field \"last\": ") + e.what());
        }
    }
    if (const auto daily = j.find("daily"); daily != j.end()) {
        if (!daily->is_object())
            throw std::runtime_error("field \"daily\" must be an object {\"day\": \"2027-01-03\", \"jumps\": 12, \"streak\": 3}");
        Daily d;
        for (const auto& [key, value] : daily->items())
            if (key != "day" && key != "jumps" && key != "streak" && pIgnored) pIgnored->push_back("daily." + key);
        const auto day = daily->find("day");
        // A missing day, one that is not a string and one that is no date all end as nullopt, so a
        // single error covers them.
        const auto parsed = day != daily->end() && day->is_string() ? engine::CalendarDate::Parse(day->get<std::string>())
                                                                    : std::nullopt;
        if (!parsed) throw std::runtime_error("field \"daily.day\" must be a date such as \"2027-01-03\"");
        d.day = *parsed;
        // Unlike the top-level fields, both counts are required once "daily" is present, and they
        // share the range 1 to kMaxJumps.
        auto count = [&](const char* name, int& out) {
            const auto v = daily->find(name);
            if (v == daily->end() || !v->is_number_integer() || v->get<std::int64_t>() < 1 || v->get<std::int64_t>() > kMaxJumps)
                throw std::runtime_error(std::string("field \"daily.") + name + "\" must be a whole number from 1 to " +
                                         std::to_string(kMaxJumps) + (v == daily->end() ? ", is missing" : ", is " + v->dump()));
            out = v->get<int>();
        };
        count("jumps", d.jumps);
        count("streak", d.streak);
        values.daily = d;
    }
    return values;
}

std::string LevelResults::Text(const Values& values) {
    // The ordered variant writes keys as inserted. Plain json would sort them as text and put
    // "1-10" before "1-2"; here the levels follow the map's numeric order.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!values.best.empty()) {
        nlohmann::ordered_json best = nlohmann::ordered_json::object();
        for (const auto& [level, jumps] : values.best) best[Name(level)] = jumps;
        j["best"] = std::move(best);
    }
    if (values.last) j["last"] = Name(*values.last);
    if (values.daily)
        j["daily"] = {{"day", values.daily->day.ToString()}, {"jumps", values.daily->jumps}, {"streak", values.daily->streak}};
    return j.dump() + "\n";
}

const LevelResults::Values& LevelResults::Load(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    mFile = file;
    // Emptied before reading, so results of an earlier Load never survive a missing or broken
    // file.
    mValues = {};
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and goes on to be
    // moved aside instead of passing for a missing file. The check below follows links, so a link
    // to a regular file is accepted.
    if (!fs::exists(fs::symlink_status(file, ec))) return mValues;
    std::string problem;
    try {
        if (!fs::is_regular_file(fs::status(file, ec))) throw std::runtime_error("not a regular file");
        std::vector<std::string> ignored;
        // Parse throws before the assignment happens, so a file with one bad field leaves mValues
        // empty, not half filled.
        mValues = Parse(engine::Files::ReadAllText(file, kMaxFileBytes), &ignored);
        if (!ignored.empty()) {
            std::string names;
            for (const std::string& name : ignored) names += (names.empty() ? "" : ", ") + nlohmann::json(name).dump();
            engine::PlatformLog::Warning("Results file " + file.string() + ": ignored the field" +
                                         (ignored.size() > 1 ? "s " : " ") + names + ", unknown to this version");
        }
        return mValues;
    } catch (const std::exception& e) {
        // Copied out because e ends with this handler, while both log lines below need the text.
        problem = e.what();
    }
    constexpr const char* kOutcome = "the game starts with no results";
    try {
        const fs::path aside = engine::Files::KeepAside(file, ".broken-", true);
        engine::PlatformLog::Error("Results file " + file.string() + " could not be used (" + problem +
                                   "); it was kept as " + aside.string() + " and " + kOutcome);
    } catch (const std::exception& e) {
        // Left where it is, it must not be replaced: this run writes no results.
        engine::PlatformLog::Error("Results file " + file.string() + " could not be used (" + problem +
                                   ") nor moved aside (" + e.what() + "); " + kOutcome + " and keeps none");
        // The empty path makes Write return early. Wins are still collected in mValues for this
        // run, until the next Load sets a path again.
        mFile.clear();
    }
    return mValues;
}

int LevelResults::Best(Level level) const {
    // Looked up with find, since operator[] would insert a 0 entry, a value Parse refuses.
    const auto it = mValues.best.find(level);
    return it == mValues.best.end() ? 0 : it->second;
}

int LevelResults::RecordWin(Level level, int jumps) {
    const int before = Best(level);
    // A count below 1 must not be stored: 0 would read as never won, and Parse would reject the
    // whole file at the next Load.
    if (jumps < 1) return before;
    if (before == 0 || jumps < before) {
        mValues.best[level] = jumps;
        Write();
    }
    return before;
}

void LevelResults::RecordPlayed(Level level) {
    // An empty optional equals no level, so the first level played is always recorded.
    if (mValues.last == level) return;
    mValues.last = level;
    Write();
}

int LevelResults::RecordDailyWin(engine::CalendarDate day, int jumps) {
    const int before = DailyBest(day);
    if (jumps < 1) return before;
    // A repeat win of the same day that is no better changes nothing and starts no write.
    if (before != 0 && jumps >= before) return before;
    // The streak starts at 1 and stays so unless a branch below applies. With a stored day number
    // of 100 and streak 3, a better win on 100 keeps 3, a win on 101 gives 4 and one on 102 gives
    // 1. The cap at kMaxJumps keeps the streak within what Parse accepts.
    Daily next{day, jumps, 1};
    if (mValues.daily && mValues.daily->day == day) next.streak = mValues.daily->streak;
    else if (mValues.daily && mValues.daily->day.DayNumber() + 1 == day.DayNumber())
        next.streak = std::min(mValues.daily->streak + 1, kMaxJumps);
    mValues.daily = next;
    Write();
    return before;
}

int LevelResults::DailyBest(engine::CalendarDate day) const {
    // Only one day is stored, so asking about any other day gives 0 even if it was won.
    return mValues.daily && mValues.daily->day == day ? mValues.daily->jumps : 0;
}

int LevelResults::DailyStreak(engine::CalendarDate today) const {
    if (!mValues.daily) return 0;
    // A gap of 1 still counts because today's board may yet be won. A stored day later than today
    // gives a negative gap and thus 0.
    const std::int64_t gap = today.DayNumber() - mValues.daily->day.DayNumber();
    return gap == 0 || gap == 1 ? mValues.daily->streak : 0;
}

void LevelResults::Reset() {
    mFile.clear();
    mValues = {};
}

void LevelResults::Write() {
    // CanWrite is asked at each write, so writing resumes once it allows it. A skipped write is
    // not queued, but the next one carries its values, as Text always holds all results.
    if (mFile.empty() || (CanWrite && !CanWrite())) return;
    engine::Task<void> write = mWriter.Write(mFile, Text(mValues));
    // The path and the handler are captured by value, so the callback reads no member, and a later
    // Load or Reset cannot change which file it reports.
    write.OnCompleted([write, file = mFile, failed = OnWriteFailed] {
        const std::exception_ptr error = write.Error();
        if (!error) return;
        std::string reason = "unknown error";
        // Rethrowing is how the message is got out of an exception_ptr; anything not derived from
        // std::exception keeps "unknown error".
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {}
        engine::PlatformLog::Error("Results file " + file.string() + " could not be written: " + reason);
        if (failed) failed(error);
    });
}

} // namespace Tovrin::Core
