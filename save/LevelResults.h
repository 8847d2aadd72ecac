// The player's results kept beside the save file (whose format stays as it is): the fewest jumps
// of each level won and the level played last, in a small file of their own.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/CalendarDate.h"
#include "save/SaveFileWriter.h"

namespace Tovrin::Core {

// The file holds one JSON object: {"best": {"1-1": 5, "2-12": 17}, "last": "2-12", "daily":
// {"day": "2027-01-03", "jumps": 12, "streak": 3}}. Levels are named as the player sees them,
// chapter and level counted from 1. "daily" is today's board: the last day it was won, the
// fewest jumps of that day's win and how many days in a row it was won up to that day. Every
// field is optional.
// Main thread only.
class LevelResults {
public:
    static constexpr const char* kFileName = "results.json";
    // A full game's results take about a kilobyte; a larger file is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
    // Names past these are no level of any catalogue and no jump count of any board.
    static constexpr int kMaxIndex = 999;
    static constexpr int kMaxJumps = 100000;

    // A level by its indices from 0.
    using Level = std::pair<int, int>; // chapter, level

    // Today's board: its last won day, that day's fewest jumps and the days in a row up to it.
    struct Daily {
        engine::CalendarDate day;
        int jumps = 0;
        int streak = 0;
        bool operator==(const Daily&) const = default;
    };

    struct Values {
        std::map<Level, int> best; // fewest jumps of a won level
        std::optional<Level> last; // the level played last
        std::optional<Daily> daily;
        bool operator==(const Values&) const = default;
    };

    // "C-L" counted from 1, and back; Parse of a name throws std::runtime_error saying what is
    // wrong with it.
    static std::string Name(Level level);
    static Level ParseName(const std::string& name);
    // The values a file's text holds; throws std::runtime_error naming the field and what is
    // wrong. Other fields (a newer version's) are ignored and, when pIgnored is given, named there.
    static Values Parse(const std::string& text, std::vector<std::string>* pIgnored = nullptr);
    static std::string Text(const Values& values);

    // The file beside the save. Reads it: no file gives no results; a file that cannot be used
    // (not readable, too large, not such an object, a bad field) is moved aside to
    // "<file>.broken-N" (never replaced) and the platform log says once what was wrong, where and
    // where it went; the game then starts with no results. Returns the values read.
    const Values& Load(const std::filesystem::path& file);

    // Whether writes may go ahead (false while another game holds the data folder); empty: yes.
    std::function<bool()> CanWrite;
    // Told of every failed write, after its log line (the game shows it once).
    std::function<void(const std::exception_ptr&)> OnWriteFailed;

    const Values& Current() const { return mValues; }
    // The fewest jumps the level was won in, or 0 when it was never won.
    int Best(Level level) const;
    // A win in the given jumps: kept when it is the first or fewer than the best, then written.
    // Returns the best before this win (0: never won).
    int RecordWin(Level level, int jumps);
    // The level now played; written when it changed.
    void RecordPlayed(Level level);
    // A win of the daily board of `day` in the given jumps: the day's fewest jumps kept, the
    // streak grown by one when the day before was won (a second win of a day leaves it), then
    // written. Returns the day's fewest jumps before this win (0: not won that day).
    int RecordDailyWin(engine::CalendarDate day, int jumps);
    // The fewest jumps the daily board of `day` was won in, or 0.
    int DailyBest(engine::CalendarDate day) const;
    // The days in a row the daily board was won, as it stands on `today`: kept while today's or
    // yesterday's was won, 0 once a day was missed.
    int DailyStreak(engine::CalendarDate today) const;
    // No file, nothing in memory (tests start from a clean run).
    void Reset();
    // Nothing is being written or waiting.
    bool IsIdle() const { return mWriter.IsIdle(); }

private:
    void Write();

    std::filesystem::path mFile;
    Values mValues;
    SaveFileWriter mWriter;
};

} // namespace Tovrin::Core
