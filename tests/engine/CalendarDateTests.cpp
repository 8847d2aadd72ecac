// Calendar dates: which texts are days, and whole-day arithmetic across months, leap years and
// centuries.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/CalendarDate.h"

namespace {

using engine::CalendarDate;

// Checks that text becomes a CalendarDate only when it is a real day in the padded year-month-day
// form, and that a day number, counted from 1970-01-01 as 0, survives the trip through a date.
// Refused text gives an empty result.
TEST(CalendarDate, ReadsOnlyRealDaysInTheirOneForm) {
    EXPECT_EQ(CalendarDate::Parse("2027-01-03"), (CalendarDate{2027, 1, 3}));
    EXPECT_EQ(CalendarDate::Parse("2024-02-29"), (CalendarDate{2024, 2, 29}));
    // 1900-02-29 fails since a century is leap only when 400 divides it; 1969-12-31 lies before
    // day 0.
    for (const char* bad : {"2027-1-03", "2027-01-3", "2027/01/03", "2023-02-29", "1900-02-29", "2027-13-01",
                            "2027-00-10", "2027-04-31", "1969-12-31", "+027-01-03", "2027-01-0x", ""})
        EXPECT_FALSE(CalendarDate::Parse(bad)) << bad;
}

TEST(CalendarDate, CountsWholeDaysAcrossMonthsAndLeapYears) {
    EXPECT_EQ((CalendarDate{1970, 1, 1}).DayNumber(), 0);
    EXPECT_EQ((CalendarDate{2000, 3, 1}).DayNumber() - (CalendarDate{2000, 2, 28}).DayNumber(), 2) << "2000 is leap";
    EXPECT_EQ((CalendarDate{2100, 3, 1}).DayNumber() - (CalendarDate{2100, 2, 28}).DayNumber(), 1) << "2100 is not";
    EXPECT_EQ((CalendarDate{2026, 12, 31}).Next(), (CalendarDate{2027, 1, 1}));
    CalendarDate day{1999, 12, 25};
    // From 1999-12-25 the 3000 days run to 2008-03-11, across the leap days of 2000, 2004 and
    // 2008.
    for (std::int64_t n = day.DayNumber(); n < day.DayNumber() + 3000; ++n)
        ASSERT_EQ(CalendarDate::FromDayNumber(n).DayNumber(), n) << CalendarDate::FromDayNumber(n).ToString();
    EXPECT_EQ((CalendarDate{2027, 1, 3}).ToString(), "2027-01-03");
}

} // namespace
