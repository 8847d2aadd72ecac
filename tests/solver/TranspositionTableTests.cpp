// The search table: tightly packed states read back exactly, through growth and replacement.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "solver/MemoryBudget.h"
#include "solver/PackedState.h"
#include "solver/TranspositionTable.h"

namespace quorbel::solver {
namespace {

struct Layout {
    int FreeCells;
    int Planes;
    int MaxPieces;
};

// A state of 2..maxPieces pieces on random cells, each of a random health the planes hold.
PackedState RandomState(const Layout& layout, std::mt19937_64& random) {
    PackedState state;
    const int pieces = std::uniform_int_distribution<int>(2, layout.MaxPieces)(random);
    while (state.Pieces() < pieces) {
        state.Occupied |= std::uint64_t{1} << std::uniform_int_distribution<int>(0, layout.FreeCells - 1)(random);
    }
    for (int k = 0; k < layout.Planes; ++k) state.Health[k] = random() & state.Occupied;
    return state;
}

struct StateHash {
    std::size_t operator()(const PackedState& state) const { return state.Hash(); }
};

// Many states, stored while the table doubles its shards, each read back with its own bound;
// a state one health or one cell away from a stored one is never taken for it. The layouts
// put the healths across word ends, fill whole words and use the top free cell.
TEST(TranspositionTable, KeepsEveryStateApartThroughGrowth) {
    const Layout layouts[] = {{52, 2, 22}, {64, 4, 64}, {40, 2, 20}, {33, 0, 33}, {64, 1, 40}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(::testing::Message() << layout.FreeCells << " cells, " << layout.Planes << " planes");
        MemoryBudget budget(std::size_t{64} << 20);
        TranspositionTable table(layout.FreeCells, layout.Planes, layout.MaxPieces, budget);
        std::mt19937_64 random(layout.FreeCells * 10 + layout.Planes);
        std::vector<PackedState> states;
        std::unordered_set<PackedState, StateHash> stored;
        while (states.size() < 60000) {
            const PackedState state = RandomState(layout, random);
            if (!stored.insert(state).second) continue;
            bool inserted = false;
            TranspositionTable::Entry entry = table.Insert(state, inserted);
            ASSERT_TRUE(entry && inserted);
            entry.SetLowerBound(static_cast<std::uint16_t>(states.size()));
            states.push_back(state);
        }
        ASSERT_FALSE(table.Full());
        EXPECT_EQ(table.Size(), states.size());
        int near = 0;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const TranspositionTable::Entry entry = table.Find(states[i]);
            ASSERT_TRUE(entry) << i;
            EXPECT_EQ(entry.LowerBound(), i) << i;
            bool inserted = true;
            EXPECT_EQ(table.Insert(states[i], inserted).LowerBound(), i);
            EXPECT_FALSE(inserted);

            PackedState moved = states[i];
            const int from = std::countr_zero(moved.Occupied);
            const std::uint64_t empty = ~moved.Occupied & (~std::uint64_t{0} >> (64 - layout.FreeCells));
            if (empty == 0) continue;
            const int to = std::countr_zero(empty);
            moved.Occupied ^= (std::uint64_t{1} << from) | (std::uint64_t{1} << to);
            for (int k = 0; k < layout.Planes; ++k) {
                moved.Health[k] =
                    (moved.Health[k] & ~(std::uint64_t{1} << from)) | (((states[i].Health[k] >> from) & 1u) << to);
            }
            PackedState weaker = states[i];
            if (layout.Planes > 0) weaker.Health[layout.Planes - 1] ^= std::uint64_t{1} << from;
            for (const PackedState& other : {moved, weaker}) {
                if (other == states[i] || stored.count(other) != 0) continue;
                ++near;
                EXPECT_FALSE(table.Find(other)) << i;
            }
        }
        EXPECT_GT(near, 50000);
    }
}

// The entry's fields and the table's bytes per state: the state's words hold no room that its
// board cannot use.
TEST(TranspositionTable, EntriesAreAsSmallAsTheBoardAllows) {
    struct Case {
        Layout layout;
        std::size_t bytes;
    };
    const Case cases[] = {
        {{52, 2, 22}, 16}, // the crowded 8 x 8 boards (were 32)
        {{32, 0, 32}, 8},  // plain boards of up to 32 cells: one word (were 16)
        {{33, 0, 33}, 16}, {{64, 4, 64}, 48}, {{64, 1, 64}, 24},
    };
    for (const Case& c : cases) {
        MemoryBudget budget(std::size_t{1} << 20);
        const TranspositionTable table(c.layout.FreeCells, c.layout.Planes, c.layout.MaxPieces, budget);
        EXPECT_EQ(table.BytesPerEntry(), c.bytes) << c.layout.FreeCells << " cells, " << c.layout.Planes << " planes";
    }
}

// The visit number and the bound share one field: a state on the solvability search's stack
// has no bound (0, never its visit number), and a bound takes it off the stack. A state of more
// pieces than the table was made for is never stored.
TEST(TranspositionTable, AStateOnTheStackShowsNoBoundAndOversizedStatesAreRefused) {
    MemoryBudget budget(std::size_t{1} << 20);
    TranspositionTable table(52, 2, 4, budget);
    PackedState state;
    state.Occupied = 0b1011;
    state.Health[1] = 0b1000;
    bool inserted = false;
    TranspositionTable::Entry entry = table.Insert(state, inserted);
    ASSERT_TRUE(entry);
    entry.SetIndex(TranspositionTable::kMaxIndex);
    entry.SetOnStack(true);
    EXPECT_EQ(table.Find(state).Index(), TranspositionTable::kMaxIndex);
    EXPECT_EQ(table.Find(state).LowerBound(), 0);
    table.Find(state).SetLowerBound(TranspositionTable::kUnreachable);
    EXPECT_FALSE(table.Find(state).OnStack());
    EXPECT_EQ(table.Find(state).LowerBound(), TranspositionTable::kUnreachable);

    PackedState five = state;
    five.Occupied |= 0b110000;
    EXPECT_FALSE(table.Insert(five, inserted));
    EXPECT_FALSE(table.Find(five));
    EXPECT_FALSE(table.Replace(five, inserted));
    EXPECT_EQ(table.Size(), 1u);
}

// A full table used as a cache: a new state takes the place of the lowest bound near where
// its lookup starts (or a free slot of a shard that still has room), and every state it did
// not replace is still read back with its bound.
TEST(TranspositionTable, ReplacesOnlyTheLowestBoundsWhenFull) {
    const Layout layout{52, 2, 22};
    MemoryBudget budget(std::size_t{1} << 20);
    TranspositionTable table(layout.FreeCells, layout.Planes, layout.MaxPieces, budget);
    std::mt19937_64 random(7);
    std::vector<PackedState> states;
    std::unordered_set<PackedState, StateHash> seen;
    // Until every shard is full: the first one to refuse makes the table full.
    for (int refused = 0; refused < 200;) {
        const PackedState state = RandomState(layout, random);
        if (!seen.insert(state).second) continue;
        bool inserted = false;
        TranspositionTable::Entry entry = table.Insert(state, inserted);
        if (!entry) {
            ++refused;
            continue;
        }
        refused = 0;
        entry.SetLowerBound(static_cast<std::uint16_t>(10 + states.size() % 20));
        states.push_back(state);
    }
    ASSERT_TRUE(table.Full());
    const std::size_t sizeWhenFull = table.Size();
    std::vector<PackedState> fresh;
    for (int i = 0; i < 1000; ++i) {
        const PackedState state = RandomState(layout, random);
        if (!seen.insert(state).second) continue;
        bool inserted = false;
        TranspositionTable::Entry entry = table.Replace(state, inserted);
        if (!entry) continue;
        EXPECT_TRUE(inserted);
        entry.SetLowerBound(40);
        fresh.push_back(state);
    }
    EXPECT_GT(fresh.size(), 500u);
    // A new state gives way to a later one only where nothing else was left near its slot.
    std::size_t lostFresh = 0;
    for (const PackedState& state : fresh) {
        const TranspositionTable::Entry entry = table.Find(state);
        if (entry) {
            EXPECT_EQ(entry.LowerBound(), 40);
        } else {
            ++lostFresh;
        }
    }
    EXPECT_LT(lostFresh, fresh.size() / 20);
    std::size_t lost = 0, lostBounds = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const TranspositionTable::Entry entry = table.Find(states[i]);
        if (!entry) {
            ++lost;
            lostBounds += 10 + i % 20;
            continue;
        }
        EXPECT_EQ(entry.LowerBound(), 10 + i % 20);
    }
    EXPECT_EQ(lost + lostFresh, fresh.size() - (table.Size() - sizeWhenFull));
    ASSERT_GT(lost, 300u);
    // The stored bounds run evenly from 10 to 29; the lowest of a few slots is near 10.
    EXPECT_LT(static_cast<double>(lostBounds) / static_cast<double>(lost), 14.0);
}

} // namespace
} // namespace quorbel::solver
