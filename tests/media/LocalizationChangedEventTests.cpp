// The localization-changed event: order, removal, and adding and removing from many threads.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "media/LocalizationChangedEvent.h"

namespace {

// Checks that Invoke calls handlers in the order they were added, also when one removes itself
// during the call, and that adds and removes from several threads keep the count exact.
TEST(LocalizationChangedEvent, CallsHandlersInOrderAndHandlersMayRemoveThemselves) {
    LocalizationChangedEvent e;
    std::vector<int> calls;
    // Captured by reference, because the id is known only after Add has returned.
    LocalizationChangedEvent::HandlerId self = 0;
    e.Add([&] { calls.push_back(1); });
    self = e.Add([&] {
        calls.push_back(2);
        e.Remove(self);
    });
    e.Add([&] { calls.push_back(3); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST(LocalizationChangedEvent, ConcurrentAddsAndRemovesLoseNothing) {
    LocalizationChangedEvent e;
    constexpr int kThreads = 4, kPerThread = 500;
    // Each thread writes only to its own inner vector, so the test itself needs no lock.
    std::vector<std::vector<LocalizationChangedEvent::HandlerId>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const auto id = e.Add([] {});
                if (i % 2 == 0) e.Remove(id); // every other one leaves again
                else kept[t].push_back(id);
            }
        });
    for (auto& th : threads) th.join();
    // 4 threads × 500 adds, half of them removed again, leave 1000.
    EXPECT_EQ(e.Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    for (auto& ids : kept)
        for (auto id : ids) e.Remove(id);
    EXPECT_FALSE(e.HasHandlers());
}

} // namespace
