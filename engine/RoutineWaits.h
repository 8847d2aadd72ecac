// What a routine can wait for between its steps.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace engine {

// Resume in the next frame's routine phase.
struct NextFrame {};
// Resume at the end of this frame, after animation and before drawing.
struct EndOfFrame {};
// Resume once this many seconds of game time have passed.
struct WaitForSeconds {
    double seconds = 0.0;
};
// Resume once the predicate holds (asked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
};

// A wait object the scheduler asks every frame whether to keep waiting.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

} // namespace engine
