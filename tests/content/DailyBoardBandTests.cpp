// Today's board against the shipped levels: its band holds chapter 3's middle levels as the
// generator rates them, and a week of daily boards holds none of the shipped levels (the
// whole year is checked by bench/solver/DailyBoardBench.cpp).
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "board/BoardCode.h"
#include "solver/DailyBoard.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "tests/content/ShippedContent.h"

namespace {

using quorbel::solver::DailyBoard;

TEST(DailyBoardBand, HoldsTheMiddleOfChapterThreeAsTheGeneratorRatesIt) {
    const quorbel::solver::LevelGenerator generator(DailyBoard::Request(), DailyBoard::Options());
    for (const int level : {5, 6, 7}) { // levels 6, 7 and 8, counted from 0
        SCOPED_TRACE("chapter 3, level " + std::to_string(level + 1));
        const GridGraph& board = ShippedContent::Board({2, level});
        const auto rated = generator.Rate(quorbel::solver::GridGraphConverter::ToSolverBoard(board), 0);
        ASSERT_TRUE(rated.has_value());
        EXPECT_GE(rated->Difficulty, DailyBoard::kLeastDifficulty);
        EXPECT_LE(rated->Difficulty, DailyBoard::kMostDifficulty);
    }
}

TEST(DailyBoardBand, AWeekOfDailyBoardsHoldsNoShippedLevel) {
    std::set<std::string> shipped;
    for (const ShippedContent::Level& level : ShippedContent::Levels())
        shipped.insert(BoardCode::Write(ShippedContent::Board(level)));
    ASSERT_FALSE(shipped.empty());
    engine::CalendarDate date = *engine::CalendarDate::Parse("2027-12-28"); // into the next year
    for (int day = 0; day < 7; ++day, date = date.Next())
        EXPECT_EQ(shipped.count(BoardCode::Write(DailyBoard::Make(date).Board)), 0u) << date.ToString();
}

} // namespace
