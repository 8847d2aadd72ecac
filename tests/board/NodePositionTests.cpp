// Cell coordinates: equality, hash, text and arithmetic.
// SPDX-License-Identifier: MIT
#include "board/NodePosition.h"

#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

namespace {

// Checks cell coordinates as values: a table of pairs drives equality, sums and differences, and
// further tests fix the text form and the use as a key in hashed sets. Each table row holds two
// positions with the results expected from them.
struct PairCase {
    NodePosition a, b;
    bool equal;
    NodePosition sum, difference;
};

TEST(NodePositionTests, EqualityAndArithmeticTable) {
    // The last row expects INT_MAX + 1 to wrap to INT_MIN. Plain signed addition is undefined
    // there, so the operator has to wrap in a defined way.
    const PairCase cases[] = {
        {{0, 0}, {0, 0}, true, {0, 0}, {0, 0}},
        {{2, 3}, {2, 3}, true, {4, 6}, {0, 0}},
        {{2, 3}, {3, 2}, false, {5, 5}, {-1, 1}},
        {{1, 0}, {0, 1}, false, {1, 1}, {1, -1}},
        {{-4, 7}, {5, -2}, false, {1, 5}, {-9, 9}},
        {{INT_MAX, 0}, {1, 0}, false, {INT_MIN, 0}, {INT_MAX - 1, 0}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b.Equals(c.a), c.equal);
        EXPECT_EQ(c.a + c.b, c.sum);
        EXPECT_EQ(c.a - c.b, c.difference);
        // Equal positions must hash alike. Unequal ones may share a hash in general, so they are
        // not compared here.
        if (c.equal) {
            EXPECT_EQ(std::hash<NodePosition>{}(c.a), std::hash<NodePosition>{}(c.b));
        }
    }
}

TEST(NodePositionTests, TextIsBracketedXThenY) {
    EXPECT_EQ(NodePosition(2, 3).ToString(), "[2, 3]");
    EXPECT_EQ(NodePosition(0, 0).ToString(), "[0, 0]");
    EXPECT_EQ(NodePosition(-1, 12).ToString(), "[-1, 12]");
}

TEST(NodePositionTests, WorksAsSetKeyWithoutCollisionsOnABoard) {
    std::unordered_set<NodePosition> keys;
    std::unordered_set<std::size_t> hashes;
    // Both loops stop at 19, which gives 40 x 40 = 1600 cells and leaves (20, 0) out of the set.
    for (int x = -20; x < 20; ++x)
        for (int y = -20; y < 20; ++y) {
            keys.insert({x, y});
            hashes.insert(std::hash<NodePosition>{}({x, y}));
        }
    EXPECT_EQ(keys.size(), 1600u);
    EXPECT_EQ(hashes.size(), 1600u); // (x, y) and (y, x) must not collide, nor a swap of signs
    EXPECT_EQ(keys.count({3, -7}), 1u);
    EXPECT_EQ(keys.count({20, 0}), 0u);
}

} // namespace
