// The memory budget of a solver run: vectors that grow one item at a time up to its cap.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "solver/MemoryBudget.h"

namespace quorbel::solver {
namespace {

TEST(MemoryBudget, AVectorGrowingToTheCapMovesItsItemsOnlyAFewTimes) {
    // Doubling stops fitting at 65 536 items, whose move needs room for both copies; the room
    // left then takes the vector past 66 000. Growing by one item at a time from there moved
    // the whole vector at every push (the beam's candidates near the cap: minutes).
    constexpr std::size_t kItems = 2 * 65536 + 1000;
    MemoryBudget budget(kItems * sizeof(std::uint64_t));
    BudgetedVector<std::uint64_t> items(budget);
    int moves = 0;
    while (true) {
        const std::size_t capacity = items.Items().capacity();
        if (!items.Push(items.Items().size())) break;
        if (items.Items().capacity() != capacity) ++moves;
        ASSERT_LE(budget.Used(), budget.Limit());
    }
    EXPECT_LE(moves, 20);
    EXPECT_GE(items.Items().size(), 66000u);
    EXPECT_EQ(budget.Used(), items.Items().capacity() * sizeof(std::uint64_t));
    items.Release();
    EXPECT_EQ(budget.Used(), 0u);
}

} // namespace
} // namespace quorbel::solver
