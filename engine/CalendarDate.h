// A day of the calendar (year, month, day), as the player's own clock names it: what the daily
// board is made from and what its streak counts in.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CalendarDate {
    int Year = 2000;
    int Month = 1; // 1 to 12
    int Day = 1;   // 1 to the month's length

    // "YYYY-MM-DD" of a real day from 1970 to 9999, or nothing.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01 (the proleptic Gregorian calendar), and back.
    std::int64_t DayNumber() const;
    static CalendarDate FromDayNumber(std::int64_t days);
    // "YYYY-MM-DD".
    std::string ToString() const;
    CalendarDate Next() const { return FromDayNumber(DayNumber() + 1); }

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

} // namespace engine
