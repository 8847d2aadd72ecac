// The game's options for trying a phone's screen headless (the touch-target size and the insets),
// and the day and board options that are refused.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbel/CommandLine.h"

// Checks that CommandLine::Parse reads the touch target and the four insets into GameOptions, and
// answers bad, missing or conflicting options with std::invalid_argument and a message naming the
// flag.
TEST(CommandLineTest, APhonesTouchTargetAndInsetsAreReadOrRefusedNamingTheFlag) {
    const GameOptions o = CommandLine::Parse({"--touch-target", "132", "--safe-area", "7,141,0,102"});
    EXPECT_EQ(o.touchTarget, 132);
    ASSERT_TRUE(o.safeInsets.has_value());
    EXPECT_EQ(*o.safeInsets, (std::array<int, 4>{7, 141, 0, 102}));

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Messages are matched as parts of the text, so some leave out the closing hint. With a wrong
    // count the whole list is quoted, with a bad number just that part. 2027 is no leap year, so
    // its 29 February has the right form but is no day.
    const Case cases[] = {
        {{"--touch-target", "-4"}, "invalid value for --touch-target: \"-4\""},
        {{"--touch-target"}, "missing value for --touch-target"},
        {{"--safe-area", "1,2,3"}, "invalid value for --safe-area: \"1,2,3\" (expected four whole numbers L,T,R,B)"},
        {{"--safe-area", "1,2,3,4,5"}, "invalid value for --safe-area: \"1,2,3,4,5\""},
        {{"--safe-area", "1,x,3,4"}, "invalid value for --safe-area: \"x\""},
        {{"--date", "2027-02-29"}, "invalid value for --date: \"2027-02-29\" (expected a day as YYYY-MM-DD)"},
        {{"--code", "QB1", "--board", "boards/c1/level01.json"}, "--board and --code cannot both be given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CommandLine::Parse(c.args);
            // Reached when nothing was thrown; it records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
