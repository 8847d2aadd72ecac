// Colouring-plan entries: plan colours, copies and equality.
// SPDX-License-Identifier: MIT
#include "board/NodeDye.h"

#include <gtest/gtest.h>

namespace {

// Checks three things about a plan entry: which colour each plan gives, that both ways of copying
// carry position and plan, and that Equals looks at the position alone.
TEST(NodeDyeTests, DyePlanColorTable) {
    // The values 5 and -1 lie outside the named plans and must give the Default colour.
    const struct {
        DyePlan plan;
        engine::Color color;
    } cases[] = {
        {DyePlan::Plan1, {1.0f, 0.8f, 0.0f, 1.0f}},
        {DyePlan::Plan2, {0.96862745f, 0.49803922f, 0.0f, 1.0f}},
        {DyePlan::Plan3, {0.85490197f, 0.5686275f, 0.0f, 1.0f}},
        {DyePlan::Plan4, {0.9019608f, 0.74509805f, 0.5411765f, 1.0f}},
        {DyePlan::Default, {1.0f, 0.84313726f, 0.0f, 1.0f}},
        {static_cast<DyePlan>(5), {1.0f, 0.84313726f, 0.0f, 1.0f}},
        {static_cast<DyePlan>(-1), {1.0f, 0.84313726f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        // Runs for the out-of-range plans too, so ToString has to accept them.
        SCOPED_TRACE(ToString(c.plan));
        EXPECT_EQ(NodeDye::DyePlanColor(c.plan), c.color);
    }
}

TEST(NodeDyeTests, CopiesCarryPositionAndPlan) {
    NodeDye source;
    source.Position = {3, 1};
    source.DyePlanType = DyePlan::Plan3;

    const NodeDye copy = source.Copy();
    EXPECT_EQ(copy.Position, NodePosition(3, 1));
    EXPECT_EQ(copy.DyePlanType, DyePlan::Plan3);

    NodeDye target;
    source.CopyToValue(target);
    EXPECT_EQ(target.Position, NodePosition(3, 1));
    EXPECT_EQ(target.DyePlanType, DyePlan::Plan3);
}

TEST(NodeDyeTests, EqualityIsByPositionOnly) {
    NodeDye a, b;
    a.Position = b.Position = {1, 2};
    a.DyePlanType = DyePlan::Plan1;
    b.DyePlanType = DyePlan::Plan4;
    // The plans differ here, yet the entries are equal. Swapping the coordinates to (2, 1) below
    // must break that, so X and Y are not interchangeable.
    EXPECT_TRUE(a.Equals(b));
    b.Position = {2, 1};
    EXPECT_FALSE(a.Equals(b));
}

} // namespace
