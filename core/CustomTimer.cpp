/*
 * Reads the clock once at construction and once at the first Dispose, then turns the difference
 * into the stored text. The destructor takes the same path, so after an explicit Dispose it has
 * nothing left to do.
 */
#include "core/CustomTimer.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace Tovrin::Core {

CustomTimer::CustomTimer(std::string timerName, int numTests, Clock rClock)
    : mTimerName(std::move(timerName)), mNumTests(numTests), mClock(rClock), mStart(mClock()) {}

CustomTimer::~CustomTimer() { Dispose(); }

void CustomTimer::Dispose() {
    if (mDisposed) {
        return;
    }
    mDisposed = true;
    // The cast drops fractions: 1.9 ms counts as 1, and a span shorter than a millisecond as 0.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(mClock() - mStart);
    mText = FormatText(mTimerName, elapsed.count(), mNumTests);
}

std::string CustomTimer::FormatText(std::string_view timerName, std::int64_t elapsedMilliseconds, int numTests) {
    const double total = static_cast<double>(elapsedMilliseconds);
    // 250 ms over 4 tests gives 62.5 per test.
    const double perTest = numTests != 0 ? total / numTests : std::numeric_limits<double>::infinity();
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " finished:  %.2f milliseconds total,  %.6f millisecods per-test for %d tests.",
                  total, perTest, numTests);
    std::string text(timerName);
    text += numbers;
    return text;
}

std::chrono::nanoseconds CustomTimer::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace Tovrin::Core
