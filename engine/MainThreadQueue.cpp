// A mutex-guarded queue drained on the main thread.
// SPDX-License-Identifier: MIT
#include "engine/MainThreadQueue.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {
struct QueueState {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::thread::id mainThread = std::this_thread::get_id();
};

std::atomic<MainThreadQueue::WakeHook> gWake{nullptr};

QueueState& State() {
    static QueueState* state = new QueueState(); // never destroyed: background threads may post late
    return *state;
}
} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    auto& s = State();
    bool fromMain = false;
    {
        std::lock_guard lock(s.mutex);
        s.items.push_back(std::move(work));
        fromMain = s.mainThread == std::this_thread::get_id();
    }
    // Work posted on the main thread runs in the next frame anyway: the loop does not sleep
    // while work is pending.
    if (WakeHook wake = gWake.load(); wake && !fromMain) wake();
}

void MainThreadQueue::SetWakeHook(WakeHook hook) { gWake.store(hook); }

std::size_t MainThreadQueue::Drain() {
    auto& s = State();
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(s.mutex);
            if (s.items.empty()) break;
            work = std::move(s.items.front());
            s.items.pop_front();
        }
        work();
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::PendingCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.items.size();
}

void MainThreadQueue::MarkMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

bool MainThreadQueue::IsMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.mainThread == std::this_thread::get_id();
}

} // namespace engine
