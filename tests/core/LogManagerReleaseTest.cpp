// Compiled as a release build would be: development logging off for this file alone.
// SPDX-License-Identifier: MIT
#undef QUORBEL_DEV_LOGGING

#include <gtest/gtest.h>

#include <string>

#include "core/LogManager.h"
#include "tests/support/CapturedLog.h"

namespace Tovrin::Core::Tests {

using testsupport::CapturedLog;

// Checks the logging macros with development logging off: their arguments are not evaluated,
// nothing reaches the captured log, and the category table keeps its twelve entries. The lambdas
// count their own calls, so an evaluated argument would show even if no line were written.
TEST(LogManagerRelease, MacrosEvaluateNothingAndWriteNothing) {
    CapturedLog log;
    int evaluations = 0;
    const auto message = [&evaluations] {
        ++evaluations;
        return std::string("never");
    };
    const auto category = [&evaluations] {
        ++evaluations;
        return LogCustomEnum::Temp;
    };
    TOVRIN_LOG(category(), message());
    TOVRIN_LOG_WARNING(category(), message());
    TOVRIN_LOG_ERROR(category(), message());
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogManagerRelease, MacroIsOneStatement) {
    CapturedLog log;
    bool flag = true;
    // The branches stay unbraced: a macro expanding to two statements would part the else from its
    // if and fail to compile.
    if (flag)
        TOVRIN_LOG(LogCustomEnum::Temp, "a");
    else
        TOVRIN_LOG(LogCustomEnum::Temp, "b");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogManagerRelease, CategoryTableStillExists) {
    EXPECT_EQ(LogManager::LogCusomtConfigDict().size(), 12u);
}

} // namespace Tovrin::Core::Tests
