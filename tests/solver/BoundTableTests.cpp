// The bound table: exact lookups, only ever stronger bounds, and a full table that stays sound.
#include <gtest/gtest.h>

#include "tools/solver/BoundTable.h"

namespace quorbel::solver {
namespace {

// Fills only the first health plane. The remaining fields keep their defaults, so two states
// differ just by the arguments given.
PackedState StateWith(std::uint64_t occupied, std::uint64_t plane0 = 0) {
    PackedState state;
    state.Occupied = occupied;
    state.Health[0] = plane0;
    return state;
}

TEST(BoundTable, UnknownStatesHaveNoBound) {
    BoundTable table(1, 1 << 20);
    // Zero is the answer for "nothing known", which is why the tests below store bounds of 1 or
    // more.
    EXPECT_EQ(table.Get(StateWith(0b1011)), 0);
}

TEST(BoundTable, KeepsTheStrongestBoundOfAState) {
    BoundTable table(1, 1 << 20);
    const PackedState state = StateWith(0b1011, 0b0010);
    table.Put(state, 7);
    table.Put(state, 4);
    EXPECT_EQ(table.Get(state), 7);
    table.Put(state, 9);
    EXPECT_EQ(table.Get(state), 9);
    // Three Puts of one state leave one entry: the bound is updated in place.
    EXPECT_EQ(table.Size(), 1u);
}

TEST(BoundTable, TellsStatesApartByTheirHealthPlanes) {
    BoundTable table(1, 1 << 20);
    table.Put(StateWith(0b11, 0b01), 5);
    // Both states occupy the same cells, so only the health plane can tell them apart.
    EXPECT_EQ(table.Get(StateWith(0b11, 0b10)), 0);
    EXPECT_EQ(table.Get(StateWith(0b11, 0b01)), 5);
}

TEST(BoundTable, RemembersUnreachableStates) {
    BoundTable table(0, 1 << 20);
    table.Put(StateWith(0b101), 1 << 20);
    EXPECT_EQ(table.Get(StateWith(0b101)), BoundTable::kUnreachable);
}

TEST(BoundTable, GrowsWithinItsCapAndKeepsExactBounds) {
    const std::size_t cap = 64 << 20;
    BoundTable table(0, cap);
    const std::size_t startBytes = table.Bytes();
    // The bounds run from 1 to 50 and are never 0: i = 49 stores 50 and i = 50 stores 1. A result
    // of 0 therefore means that the state was dropped.
    for (std::uint64_t i = 1; i <= 100000; ++i) table.Put(StateWith(i), static_cast<int>(i % 50) + 1);
    EXPECT_GT(table.Bytes(), startBytes);
    EXPECT_LE(table.Bytes(), cap);
    EXPECT_FALSE(table.Full());
    std::size_t kept = 0;
    for (std::uint64_t i = 1; i <= 100000; ++i) {
        const int bound = table.Get(StateWith(i));
        if (bound == 0) continue;
        ++kept;
        ASSERT_EQ(bound, static_cast<int>(i % 50) + 1);
    }
    EXPECT_EQ(kept, table.Size());
    // Each state is put exactly once, so it is either found again or counted as dropped.
    EXPECT_EQ(kept + table.Dropped(), 100000u);
}

TEST(BoundTable, AFullTableStaysWithinItsCapAndNeverInventsABound) {
    const std::size_t cap = 16 * 1024;
    BoundTable table(0, cap);
    for (std::uint64_t i = 1; i <= 20000; ++i) table.Put(StateWith(i), static_cast<int>(i % 50) + 1);
    EXPECT_LE(table.Bytes(), cap);
    EXPECT_TRUE(table.Full());
    EXPECT_GT(table.Dropped(), 0u);
    int kept = 0;
    for (std::uint64_t i = 1; i <= 20000; ++i) {
        const int bound = table.Get(StateWith(i));
        if (bound == 0) continue;
        ++kept;
        // A full table may forget a bound, but returning another state's bound would make the
        // solver cut off real wins.
        ASSERT_EQ(bound, static_cast<int>(i % 50) + 1);
    }
    EXPECT_EQ(static_cast<std::size_t>(kept), table.Size());
}

}  // namespace
}  // namespace quorbel::solver
