// A diagnostic stopwatch: measures a span of work and describes it in one line of text.
// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrin::Core {

// Starts on construction; Dispose() (or the destructor) stops it and forms the text, which
// Text() returns (empty until then). The clock is the caller's: any monotonic function, so
// tests can feed times in; the default reads std::chrono::steady_clock.
class CustomTimer {
public:
    using Clock = std::chrono::nanoseconds (*)();

    CustomTimer(std::string timerName, int numTests, Clock rClock = &SteadyNow);
    ~CustomTimer();
    CustomTimer(const CustomTimer&) = delete;
    CustomTimer& operator=(const CustomTimer&) = delete;

    // Stops the stopwatch and forms the text; later calls change nothing.
    void Dispose();
    const std::string& Text() const { return mText; }

    // "<name> finished:  <ms, 2 decimals> milliseconds total,  <ms / tests, 6 decimals>
    // millisecods per-test for <tests> tests." The double spaces are the literal spaces of the
    // numbers' format. Zero tests give an infinite per-test figure ("inf").
    static std::string FormatText(std::string_view timerName, std::int64_t elapsedMilliseconds, int numTests);

    static std::chrono::nanoseconds SteadyNow();

private:
    std::string mTimerName;
    int mNumTests;
    Clock mClock;
    std::chrono::nanoseconds mStart;
    bool mDisposed = false;
    std::string mText;
};

} // namespace Tovrin::Core
