// Calendar arithmetic on whole days (the usual civil-day formulas over 400-year eras), and the date's text.
// SPDX-License-Identifier: MIT
#include "engine/CalendarDate.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {
// Converts dates to day counts and back, so that moving to another day is plain integer addition,
// and reads and writes the ten-character text. Both conversions count years from March, which puts
// the leap day last, and must stay exact inverses because Next goes through both. Only Parse
// checks ranges.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
bool Number(std::string_view text, int& value) {
    // from_chars accepts a leading minus, so text such as "-1" has to be turned away here.
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}
} // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate d;
    if (!Number(text.substr(0, 4), d.Year) || !Number(text.substr(5, 2), d.Month) || !Number(text.substr(8, 2), d.Day))
        return std::nullopt;
    // The month is checked before DaysIn uses it as an array index.
    if (d.Year < 1970 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysIn(d.Year, d.Month)) return std::nullopt;
    return d;
}

std::int64_t CalendarDate::DayNumber() const {
    const std::int64_t y = Year - (Month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // March is 0 and February 11; 1970-01-01 gives mp 10, doy 306, doe 135080 and day number 0.
    const std::int64_t mp = (Month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + Day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDayNumber(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing, so the era's last day, 146096, gives year 399, not
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CalendarDate d;
    d.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.Year = static_cast<int>(yoe + era * 400 + (d.Month <= 2 ? 1 : 0));
    return d;
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", Year, Month, Day);
    return text;
}

} // namespace engine
