// The game's options for trying a phone's screen headless: the touch-target size and the insets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbel/CommandLine.h"

TEST(CommandLineTest, APhonesTouchTargetAndInsetsAreReadOrRefusedNamingTheFlag) {
    const GameOptions o = CommandLine::Parse({"--touch-target", "132", "--safe-insets", "141,0,102,7"});
    EXPECT_EQ(o.touchTarget, 132);
    EXPECT_EQ(std::vector<int>(o.safeInsets, o.safeInsets + 4), (std::vector<int>{141, 0, 102, 7}));

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--touch-target", "-4"}, "invalid value for --touch-target: \"-4\""},
        {{"--touch-target"}, "missing value for --touch-target"},
        {{"--safe-insets", "1,2,3"}, "invalid value for --safe-insets: \"1,2,3\" (expected T,R,B,L)"},
        {{"--safe-insets", "1,2,3,4,5"}, "invalid value for --safe-insets: \"4,5\""},
        {{"--safe-insets", "1,x,3,4"}, "invalid value for --safe-insets: \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
