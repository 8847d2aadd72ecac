/*
 * Checks the text a timer forms when disposed, using a clock the test moves by hand. The clock is
 * a plain function that reads a global, so a test sets gNow before building the timer, advances it
 * and then disposes. With the real clock the elapsed time varies, so only the start of the text is
 * compared.
 */
#include "core/CustomTimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Tovrin::Core::Tests {
namespace {

std::chrono::nanoseconds gNow{0};
std::chrono::nanoseconds FakeNow() { return gNow; }

} // namespace

TEST(CustomTimer, FormsTheTextFromWholeElapsedMilliseconds) {
    gNow = std::chrono::milliseconds(1000);
    CustomTimer timer("Load", 10, &FakeNow);
    EXPECT_EQ(timer.Text(), "");
    gNow += std::chrono::microseconds(12'900);  // 12.9 ms: 12 whole milliseconds
    timer.Dispose();
    EXPECT_EQ(timer.Text(), "Load finished:  12.00 milliseconds total,  1.200000 millisecods per-test for 10 tests.");

    gNow += std::chrono::seconds(5);
    timer.Dispose();  // stopped already
    EXPECT_EQ(timer.Text(), "Load finished:  12.00 milliseconds total,  1.200000 millisecods per-test for 10 tests.");
}

TEST(CustomTimer, FormatText) {
    EXPECT_EQ(CustomTimer::FormatText("Solve", 10, 3),
              "Solve finished:  10.00 milliseconds total,  3.333333 millisecods per-test for 3 tests.");
    EXPECT_EQ(CustomTimer::FormatText("Idle", 0, 1),
              "Idle finished:  0.00 milliseconds total,  0.000000 millisecods per-test for 1 tests.");
    // With zero tests the per-test figure is a floating-point division, 5 / 0, which prints inf.
    EXPECT_EQ(CustomTimer::FormatText("None", 5, 0),
              "None finished:  5.00 milliseconds total,  inf millisecods per-test for 0 tests.");
}

TEST(CustomTimer, DefaultClockRuns) {
    CustomTimer timer("Real", 1);
    timer.Dispose();
    EXPECT_EQ(timer.Text().rfind("Real finished:  ", 0), 0u);
}

} // namespace Tovrin::Core::Tests
