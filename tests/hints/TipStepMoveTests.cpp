// Reading a recorded step as a jump: the piece's cell, the cell jumped over and the landing cell
// in every direction, over a piece that goes, one that stays weaker and an obstacle; boards that
// show no single jump give nothing.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "board/BoardPicture.h"
#include "hints/TipStepMove.h"

namespace {

std::optional<TipStepMove> Read(const char* before, const char* after) {
    return TipStepMove::Between(BoardPicture::Parse(before).gridNodes, BoardPicture::Parse(after).gridNodes);
}

TEST(TipStepMoveTest, TheJumpIsFoundInEveryDirectionOverWhateverItCrosses) {
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        NodePosition from, over, to;
    };
    const Case cases[] = {
        {"right over a piece that goes", "o o . o", ". . o o", {0, 0}, {1, 0}, {2, 0}},
        {"left over a piece that stays weaker", "o . 2 o", "o o o .", {3, 0}, {2, 0}, {1, 0}},
        {"up over an obstacle", ".\nx\no", "o\nx\n.", {0, 0}, {0, 1}, {0, 2}},
        {"down, the piece jumped over going", "o o\no .\n. .", ". o\n. .\no .", {0, 2}, {0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TipStepMove> move = Read(c.before, c.after);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->From, c.from);
        EXPECT_EQ(move->Over, c.over);
        EXPECT_EQ(move->To, c.to);
    }
}

TEST(TipStepMoveTest, BoardsThatShowNoSingleJumpGiveNothing) {
    struct Case {
        const char* what;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"nothing changed", "o o .", "o o ."},           {"two pieces appeared", "o o . . o", ". . o o o"},
        {"a piece moved one cell", "o . .", ". o ."},    {"over an empty cell", "o . . o", ". . o o"},
        {"the landing was not empty", "o o x", ". . o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.before, c.after).has_value());
    }
}

} // namespace
