// The daily board: a date always makes the same board (pinned here, and by the browser's test
// to the same code), days differ, and each day's board is won in its proven fewest jumps by its
// recorded solution and rated within the band.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "board/BoardCode.h"
#include "solver/DailyBoard.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"

namespace {

using quorbel::solver::DailyBoard;

// The browser's test (tests/web/e2e.mjs) expects the same code for the same date.
constexpr const char* kDate = "2027-01-03";
constexpr const char* kCode = "QB0400C1K4P9AAD6AC4K3DJW4PB6891V5B4AFG";

TEST(DailyBoard, ADateMakesTheSameBoardOnEveryRun) {
    const engine::CalendarDate date = *engine::CalendarDate::Parse(kDate);
    const DailyBoard first = DailyBoard::Make(date);
    const DailyBoard second = DailyBoard::Make(date);
    EXPECT_EQ(BoardCode::Write(first.Board), kCode);
    EXPECT_EQ(BoardCode::Write(second.Board), kCode);
    EXPECT_EQ(first.Fewest, second.Fewest);
    EXPECT_EQ(first.Seed, second.Seed);
}

TEST(DailyBoard, AWeekOfBoardsDifferAndAreWonInTheirProvenFewestJumps) {
    engine::CalendarDate date = *engine::CalendarDate::Parse("2027-02-25"); // across the month's end
    std::set<std::string> codes;
    for (int day = 0; day < 7; ++day, date = date.Next()) {
        SCOPED_TRACE(date.ToString());
        const DailyBoard daily = DailyBoard::Make(date);
        EXPECT_TRUE(codes.insert(BoardCode::Write(daily.Board)).second) << "the same board as an earlier day";
        EXPECT_GE(daily.Difficulty, DailyBoard::kLeastDifficulty);
        EXPECT_LE(daily.Difficulty, DailyBoard::kMostDifficulty);
        ASSERT_NE(daily.Board.RecordChessPlan, nullptr);
        EXPECT_EQ(daily.Board.RecordChessPlan->recordPoints.size(), static_cast<std::size_t>(daily.Fewest));
        // An independent run of the solver agrees on the target.
        quorbel::solver::Solver solver(quorbel::solver::GridGraphConverter::ToSolverBoard(daily.Board));
        const auto result = solver.Solve();
        ASSERT_EQ(result.Outcome, quorbel::solver::SolveOutcome::Solvable);
        EXPECT_TRUE(result.Optimal);
        EXPECT_EQ(static_cast<int>(result.Jumps.size()), daily.Fewest);
    }
}

} // namespace
