// Static access to the running engine's frame time, for game code.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static double deltaTime();             // game seconds of this frame
    static double time();                  // game seconds since start
    static double realtimeSinceStartup();  // real seconds since start (simulated when headless)
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace engine
