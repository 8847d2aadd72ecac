// The log level: which lines each verbosity lets through, and how it is chosen.
// SPDX-License-Identifier: MIT
#include "engine/PlatformLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/support/CapturedLog.h"

using engine::PlatformLog;

namespace {
// Puts the verbosity and $QUORBEL_LOG back as they were.
class VerbosityGuard {
public:
    // The text is copied at once into mEnvironment, because the pointer getenv returns may stop
    // being valid at the next setenv.
    VerbosityGuard() : mPrevious(PlatformLog::CurrentVerbosity()) {
        if (const char* env = std::getenv("QUORBEL_LOG")) mEnvironment = env;
    }
    ~VerbosityGuard() {
        PlatformLog::SetVerbosity(mPrevious);
        // mEnvironment is empty both when the variable was unset and when it was set to nothing.
        // Both cases end as unset, which UseEnvironment treats the same way.
        if (mEnvironment.empty())
            ::unsetenv("QUORBEL_LOG");
        else
            ::setenv("QUORBEL_LOG", mEnvironment.c_str(), 1);
    }

private:
    PlatformLog::Verbosity mPrevious;
    std::string mEnvironment;
};
} // namespace

TEST(PlatformLog, EachVerbosityShowsItsLevelsAndErrorsAlways) {
    using V = PlatformLog::Verbosity;
    const struct {
        V verbosity;
        const char* shown; // one letter per line written: d(etail) i(nfo) w(arning) e(rror)
    } cases[] = {{V::Quiet, "e"}, {V::Normal, "iwe"}, {V::Verbose, "diwe"}};
    // Declared before the first change, so the old level comes back however the test leaves this
    // scope.
    VerbosityGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new capture for each case, so lines written at one level don't count towards the next.
        testsupport::CapturedLog log;
        PlatformLog::SetVerbosity(c.verbosity);
        PlatformLog::Detail("d");
        PlatformLog::Info("i");
        PlatformLog::Warning("w");
        PlatformLog::Error("e");
        std::string shown;
        // Joining the texts checks the order of the lines as well as which ones came through:
        // Normal drops "d" and must give exactly "iwe".
        for (const auto& line : log.Lines()) shown += line.text;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(PlatformLog, TheEnvironmentChoosesTheVerbosityAndABadValueIsNamed) {
    using V = PlatformLog::Verbosity;
    VerbosityGuard guard;
    const struct {
        const char* value;
        V expected;
    } cases[] = {{"quiet", V::Quiet}, {"verbose", V::Verbose}, {"normal", V::Normal}};
    for (const auto& c : cases) {
        // Each case starts from Normal, so "quiet" and "verbose" pass only if UseEnvironment
        // really changes the level.
        PlatformLog::SetVerbosity(V::Normal);
        ::setenv("QUORBEL_LOG", c.value, 1);
        PlatformLog::UseEnvironment();
        EXPECT_EQ(PlatformLog::CurrentVerbosity(), c.expected) << c.value;
    }
    // Unset or empty leaves the verbosity the program chose.
    PlatformLog::SetVerbosity(V::Quiet);
    ::setenv("QUORBEL_LOG", "", 1);
    PlatformLog::UseEnvironment();
    ::unsetenv("QUORBEL_LOG");
    PlatformLog::UseEnvironment();
    EXPECT_EQ(PlatformLog::CurrentVerbosity(), V::Quiet);

    ::setenv("QUORBEL_LOG", "Verbose", 1);
    // Matching is case-sensitive: "verbose" was accepted above, but "Verbose" throws, and the
    // message quotes the value as it was given.
    try {
        PlatformLog::UseEnvironment();
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "QUORBEL_LOG=\"Verbose\" is not quiet, normal or verbose");
    }
    // The refused value must not touch the level, which is still the Quiet set before the empty
    // and unset cases.
    EXPECT_EQ(PlatformLog::CurrentVerbosity(), V::Quiet);
}
