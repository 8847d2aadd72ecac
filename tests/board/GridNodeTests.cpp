// Cell records: health rules of a jump and its undo, copies, equality and text.
// SPDX-License-Identifier: MIT
#include "board/GridNode.h"

#include <gtest/gtest.h>

namespace {

// Fields not named here, such as Tip and Scale, keep GridNode's defaults. Cells built without a
// position all sit at (0, 0), so Equals would call them equal whatever their status.
GridNode Cell(GridStatus status, int health, NodePosition position = {0, 0}) {
    GridNode node;
    node.Position = position;
    node.Status = status;
    node.Health = health;
    return node;
}

// One row: the cell before the call, the amount taken, the expected return value and the expected
// cell afterwards.
struct ReduceCase {
    GridStatus status;
    int health, amount;
    bool removed;
    GridStatus statusAfter;
    int healthAfter;
};

// A piece goes only when its health lands on exactly 0: 3 minus 3 empties the cell and returns
// true, while 1 minus 2 leaves it Busy at -1 and returns false. Cells that are not Busy keep both
// fields.
TEST(GridNodeTests, ReduceHealthTable) {
    const ReduceCase cases[] = {
        {GridStatus::Busy, 1, 1, true, GridStatus::Empty, 0},
        {GridStatus::Busy, 2, 1, false, GridStatus::Busy, 1},
        {GridStatus::Busy, 3, 3, true, GridStatus::Empty, 0},
        {GridStatus::Busy, 1, 2, false, GridStatus::Busy, -1}, // below 0 stays a piece
        {GridStatus::Obstacle, 1, 1, false, GridStatus::Obstacle, 1},
        {GridStatus::Empty, 1, 1, false, GridStatus::Empty, 1},
        {GridStatus::Hide, 1, 1, false, GridStatus::Hide, 1},
    };
    for (const ReduceCase& c : cases) {
        SCOPED_TRACE(ToString(c.status) + " health " + std::to_string(c.health) + " minus " + std::to_string(c.amount));
        GridNode node = Cell(c.status, c.health);
        EXPECT_EQ(node.ReduceHealth(c.amount), c.removed);
        EXPECT_EQ(node.Status, c.statusAfter);
        EXPECT_EQ(node.Health, c.healthAfter);
    }
}

// The same node takes both calls, so the health left by the first decides the second: 2 to 1 keeps
// the piece, 1 to 0 removes it.
TEST(GridNodeTests, HealthTwoPieceNeedsTwoJumps) {
    GridNode node = Cell(GridStatus::Busy, 2);
    EXPECT_FALSE(node.ReduceHealth(1));
    EXPECT_EQ(node.Status, GridStatus::Busy);
    EXPECT_TRUE(node.ReduceHealth(1));
    EXPECT_EQ(node.Status, GridStatus::Empty);
    EXPECT_EQ(node.Health, 0);
}

struct AddCase {
    GridStatus status;
    int health, amount;
    GridStatus statusAfter;
    int healthAfter;
};

// On an Empty cell the amount is ignored, so adding 5 gives health 1, not 5. On a Busy cell it is
// added, so 2 plus 3 gives 5. Obstacle and Hide cells do not react.
TEST(GridNodeTests, AddHealthTable) {
    const AddCase cases[] = {
        {GridStatus::Empty, 0, 1, GridStatus::Busy, 1},
        {GridStatus::Empty, 0, 5, GridStatus::Busy, 1}, // a returning piece always has health 1
        {GridStatus::Busy, 1, 1, GridStatus::Busy, 2},
        {GridStatus::Busy, 2, 3, GridStatus::Busy, 5},
        {GridStatus::Obstacle, 1, 1, GridStatus::Obstacle, 1},
        {GridStatus::Hide, 1, 1, GridStatus::Hide, 1},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(ToString(c.status) + " health " + std::to_string(c.health) + " plus " + std::to_string(c.amount));
        GridNode node = Cell(c.status, c.health);
        node.AddHealth(c.amount);
        EXPECT_EQ(node.Status, c.statusAfter);
        EXPECT_EQ(node.Health, c.healthAfter);
    }
}

TEST(GridNodeTests, HealthArithmeticDoesNotOverflow) {
    // A plain signed addition here would be undefined behaviour, so the health has to stop at the
    // limit.
    GridNode high = Cell(GridStatus::Busy, INT32_MAX);
    high.AddHealth(1);
    EXPECT_EQ(high.Health, INT32_MAX);
    GridNode low = Cell(GridStatus::Busy, INT32_MIN);
    EXPECT_FALSE(low.ReduceHealth(1));
    EXPECT_EQ(low.Health, INT32_MIN);
}

TEST(GridNodeTests, CopyKeepsStoredFieldsAndColourButDropsRunTimeLinks) {
    GridNode node = Cell(GridStatus::Busy, 3, {2, 4});
    node.Scale = 1.25f;
    node.Tip = TipType::Tag;
    node.Color = {0.5f, 0.25f, 0.125f, 1.0f};
    node.UseDyePlan = true;
    // The cell's own address merely serves as a non-null value, so that a null in the copy shows
    // the link was dropped.
    node.Handler = reinterpret_cast<RunNodeHandler*>(&node);
    node.GridNodeGO = reinterpret_cast<GridNodeGO*>(&node);

    const GridNode copy = node.Copy();
    EXPECT_EQ(copy.Position, node.Position);
    EXPECT_EQ(copy.Scale, 1.25f);
    EXPECT_EQ(copy.Status, GridStatus::Busy);
    EXPECT_EQ(copy.Health, 3);
    EXPECT_EQ(copy.Tip, TipType::Tag);
    EXPECT_EQ(copy.Color, node.Color);
    EXPECT_FALSE(copy.UseDyePlan);
    EXPECT_EQ(copy.Handler, nullptr);
    EXPECT_EQ(copy.GridNodeGO, nullptr);
}

TEST(GridNodeTests, DefaultsMatchAnEmptyCell) {
    const GridNode node;
    EXPECT_EQ(node.Position, NodePosition(0, 0));
    EXPECT_EQ(node.Scale, 0.0f);
    EXPECT_EQ(node.Status, GridStatus::Empty);
    // An Empty cell can hold health 1 by default or 0 after a removal, so Status, not Health,
    // tells whether a piece is there.
    EXPECT_EQ(node.Health, 1);
    EXPECT_EQ(node.Tip, TipType::Normal);
    EXPECT_EQ(node.Color, engine::Color(0, 0, 0, 0));
    EXPECT_FALSE(node.UseDyePlan);
}

TEST(GridNodeTests, EqualityIsByPositionOnly) {
    EXPECT_TRUE(Cell(GridStatus::Busy, 2, {1, 1}).Equals(Cell(GridStatus::Obstacle, 1, {1, 1})));
    EXPECT_FALSE(Cell(GridStatus::Busy, 1, {1, 1}).Equals(Cell(GridStatus::Busy, 1, {1, 2})));
}

TEST(GridNodeTests, TextIsPositionTwoBlanksStatus) {
    EXPECT_EQ(Cell(GridStatus::Busy, 1, {0, 1}).ToString(), "[0, 1]  Busy");
    EXPECT_EQ(Cell(GridStatus::Busy, 1, {2, 3}).ToString(), "[2, 3]  Busy");
    EXPECT_EQ(Cell(GridStatus::Hide, 1, {4, 0}).ToString(), "[4, 0]  Hide");
    // A value with no name is printed as its number.
    EXPECT_EQ(Cell(static_cast<GridStatus>(9), 1, {1, 1}).ToString(), "[1, 1]  9");
}

} // namespace
