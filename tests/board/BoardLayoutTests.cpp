// The board layout formula: start position, cell positions, scale and names.
// SPDX-License-Identifier: MIT
#include "board/BoardLayout.h"

#include <gtest/gtest.h>

#include "board/GridGraph.h"

namespace {

// One row of the start position table: the board's size and spacing, and the local position
// expected for cell (0, 0). Rows come before columns here, but startX follows from the columns and
// startY from the rows.
struct StartCase {
    int row, column;
    float unitLength, gap;
    float startX, startY;
};

// The board is centred on the origin, so each start coordinate is -(count - 1) / 2 x pitch. For 3
// rows and 4 columns at pitch 1.5 + 0.5 = 2 that gives x = -1.5 x 2 = -3 and y = -1 x 2 = -2. A
// count of 0 gives +1 by the same formula, which shows that an empty board gets no special
// treatment.
TEST(BoardLayoutTests, StartPositionTable) {
    const StartCase cases[] = {
        {5, 5, 1.5f, 0.5f, -4.0f, -4.0f}, // the default board: pitch 2
        {1, 1, 1.5f, 0.5f, 0.0f, 0.0f},
        {3, 4, 1.5f, 0.5f, -3.0f, -2.0f}, // 4 columns: -1.5 pitches
        {2, 7, 1.0f, 0.0f, -3.0f, -0.5f},
        {0, 0, 1.5f, 0.5f, 1.0f, 1.0f},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " x " + std::to_string(c.column));
        const BoardLayout layout(c.row, c.column, c.unitLength, c.gap, 1.0f);
        EXPECT_FLOAT_EQ(layout.Pitch(), c.unitLength + c.gap);
        EXPECT_FLOAT_EQ(layout.StartPos().x, c.startX);
        EXPECT_FLOAT_EQ(layout.StartPos().y, c.startY);
    }
}

// With pitch 2 and start -4, a cell lies at -4 + 2 x index on each axis: (2, 3) gives x = 0 and y
// = 2. The optional second argument becomes z and leaves x and y alone.
TEST(BoardLayoutTests, DefaultBoardSpansMinusFourToFour) {
    const GridGraph graph; // 5 x 5, UnitLength 1.5, Gap 0.5, Scale 1.5
    const BoardLayout layout = BoardLayout::Of(graph);
    EXPECT_EQ(layout.CellLocalPosition({0, 0}), engine::Vec3(-4.0f, -4.0f, 0.0f));
    EXPECT_EQ(layout.CellLocalPosition({4, 4}), engine::Vec3(4.0f, 4.0f, 0.0f));
    EXPECT_EQ(layout.CellLocalPosition({2, 3}), engine::Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(layout.CellLocalPosition({1, 0}, -0.75f), engine::Vec3(-2.0f, -4.0f, -0.75f)); // z is kept
    EXPECT_EQ(layout.CellLocalScale(), engine::Vec3(1.5f, 1.5f, 1.5f));
}

// Compares neighbouring cells by order alone, so the test holds for any positive pitch. The one
// scale value of the board is expected on all three axes.
TEST(BoardLayoutTests, LargerYIsPlacedHigherAndUsesTheBoardScale) {
    GridGraph graph;
    graph.Row = 2;
    graph.Column = 3;
    graph.Scale = 0.8f;
    const BoardLayout layout = BoardLayout::Of(graph);
    EXPECT_GT(layout.CellLocalPosition({0, 1}).y, layout.CellLocalPosition({0, 0}).y);
    EXPECT_GT(layout.CellLocalPosition({1, 0}).x, layout.CellLocalPosition({0, 0}).x);
    EXPECT_EQ(layout.CellLocalScale(), engine::Vec3(0.8f, 0.8f, 0.8f));
}

// Two different coordinates are needed to show that x comes first; the exact text matters,
// including the blank after the comma.
TEST(BoardLayoutTests, CellNameIsParenthesisedXThenY) {
    EXPECT_EQ(BoardLayout::CellName({2, 3}), "(2, 3)");
    EXPECT_EQ(BoardLayout::CellName({0, 0}), "(0, 0)");
}

} // namespace
