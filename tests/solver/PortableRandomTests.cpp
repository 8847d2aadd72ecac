// The portable random source gives fixed numbers for a seed (the same on every build), and its
// draws keep to their ranges and weights.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "solver/PortableRandom.h"

namespace {

using quorbel::solver::PortableRandom;

TEST(PortableRandom, GivesTheSplitMix64SequenceOfItsSeed) {
    PortableRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Full);
}

TEST(PortableRandom, DrawsStayInRangeAndFollowTheirWeights) {
    PortableRandom random(42);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) ++seen[static_cast<std::size_t>(random.Below(5))];
    for (const int count : seen) EXPECT_GT(count, 800) << "each of 5 values comes about 1000 times";

    const std::vector<int> weights{0, 3, 0, 1};
    std::vector<int> picked(4, 0);
    for (int i = 0; i < 4000; ++i) ++picked[static_cast<std::size_t>(random.Pick(weights))];
    EXPECT_EQ(picked[0] + picked[2], 0) << "a weight of 0 is never picked";
    EXPECT_GT(picked[1], 2 * picked[3]);

    std::vector<int> values(10);
    std::iota(values.begin(), values.end(), 0);
    random.Shuffle(values);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(values, sorted);
}

} // namespace
