// Work posted from any thread to run on the main (frame) thread at the frame's drain point.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    static void Post(std::function<void()> work);

    // Runs everything posted, including work posted by the work itself, until the queue is
    // empty. Called by the frame loop once per frame, and by tests that run without one.
    // Returns how many items ran.
    static std::size_t Drain();

    static std::size_t PendingCount();

    // Called after each Post from another thread, on that thread: a window backend sleeping until
    // its next event sets it to wake itself, so work landing meanwhile runs without waiting out
    // the sleep. nullptr for none.
    using WakeHook = void (*)();
    static void SetWakeHook(WakeHook hook);

    // The thread that drains the queue; set by the engine when it starts.
    static void MarkMainThread();
    static bool IsMainThread();
};

} // namespace engine
