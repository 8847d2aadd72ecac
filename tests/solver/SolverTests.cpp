// Search answers: classic boards with known results, small boards with health and obstacles,
// and the fewest jumps checked against a breadth-first search of the reference rules.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "tests/solver/ClassicBoards.h"
#include "tests/solver/RandomBoards.h"
#include "tests/solver/ReferenceRules.h"
#include "tools/solver/GridGraphConverter.h"
#include "tools/solver/Solver.h"
#include "tools/solver/SymmetryReducer.h"

namespace quorbel::solver {
namespace {

using testing::MakeRandomBoard;
using testing::RandomBoardShape;
using testing::ReferenceRules;

// Plays the solution on the reference rules: every jump must be legal and only the last wins.
void ExpectWinningSolution(const SolverBoard& board, const SolveResult& result) {
    ReferenceRules reference(board);
    for (std::size_t i = 0; i < result.Jumps.size(); ++i) {
        const auto legal = reference.LegalJumps();
        ASSERT_NE(std::find(legal.begin(), legal.end(), result.Jumps[i]), legal.end()) << "jump " << i;
        const bool won = reference.Jump(result.Jumps[i]);
        ASSERT_EQ(won, i + 1 == result.Jumps.size()) << "jump " << i;
    }
}

TEST(Solver, SolvesTheEnglishBoardWithTheCentreEmpty) {
    const SolverBoard board = GridGraphConverter::FromPicture(testing::kEnglishCentre);
    const SolveResult result = Solver(board).Solve();
    ASSERT_EQ(result.Outcome, SolveOutcome::Solvable);
    EXPECT_EQ(result.Jumps.size(), 31u);
    EXPECT_TRUE(result.Optimal);
    EXPECT_EQ(result.Stats.Symmetries, 8);
    ExpectWinningSolution(board, result);
}

TEST(Solver, ProvesTheFrenchBoardWithTheCentreEmptyUnsolvableByPositionClass) {
    const SolveResult result = Solver(GridGraphConverter::FromPicture(testing::kFrenchCentre)).Solve();
    EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable);
    EXPECT_TRUE(result.Stats.ClassProof);
    EXPECT_EQ(result.Stats.Nodes(), 0u);
}

struct SmallCase {
    const char* name;
    const char* picture;
    int jumps;  // -1 for unsolvable
};

class SolverSmallBoards : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SolverSmallBoards, GivesTheKnownAnswer) {
    const SmallCase& c = GetParam();
    const SolverBoard board = GridGraphConverter::FromPicture(c.picture);
    const SolveResult result = Solver(board).Solve();
    if (c.jumps < 0) {
        EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable);
        EXPECT_TRUE(result.Jumps.empty());
        return;
    }
    ASSERT_EQ(result.Outcome, SolveOutcome::Solvable);
    EXPECT_EQ(static_cast<int>(result.Jumps.size()), c.jumps);
    EXPECT_TRUE(result.Optimal);
    ExpectWinningSolution(board, result);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SolverSmallBoards,
    ::testing::Values(
        SmallCase{"OnePieceIsNeverWon", "o . .\n. x .\n. . .", -1},
        SmallCase{"OnePieceBesideAnObstacleIsNeverWon", "o x .", -1},
        SmallCase{"NoPieces", ". . .\n. x .", -1},
        SmallCase{"NoPieceCanMove", "o . o\n. . .\no . o", -1},
        SmallCase{"TwoPieces", "o o .", 1},
        // The piece has to go round the obstacle first; jumps over it count.
        SmallCase{"ObstacleJumpCounts", "o x . o .", 2},
        // Jumps over the obstacle can only shuttle the lone piece back and forth.
        SmallCase{"ObstacleCycleWithoutWin", "o x .\n# # #\no . o", -1},
        SmallCase{"ObstacleCycleWithWin", "o x . x .\n# # # # o\n# # # # .", 3},
        // Damage to the last piece counts: the health-2 piece must be jumped twice.
        SmallCase{"HealthNeedsTwoJumps", "o 2 . .", 2},
        SmallCase{"HealthThreeNeedsThreeJumps", "o 3 .", 3},
        SmallCase{"SurvivorKeepsItsHealth", "2 o .", 1},
        SmallCase{"HiddenCellIsNotJumpedOver", ". o # o .", -1},
        SmallCase{"MissingCellIsNotJumpedOver", ". o - o .", -1},
        SmallCase{"NoLandingOnAMissingCell", "o o - .", -1},
        SmallCase{"HiddenCellsAroundAWin", "# o o . #", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The fewest jumps agree with a breadth-first search of the reference rules, with symmetry
// reduction on and off.
TEST(Solver, FewestJumpsMatchBreadthFirstSearchOnRandomBoards) {
    const RandomBoardShape shapes[] = {
        {4, 4, 5, 2, 1, 2},
        {5, 3, 5, 2, 0, 3},
        {4, 4, 6, 0, 2, 1},
        {5, 5, 5, 4, 2, 2},
    };
    int solvable = 0;
    int unsolvable = 0;
    for (const RandomBoardShape& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            const SolverBoard board = MakeRandomBoard(shape, seed);
            const std::optional<int> expected = ReferenceRules::FewestJumps(board);
            for (const bool symmetry : {true, false}) {
                SolverOptions options;
                options.UseSymmetry = symmetry;
                const SolveResult result = Solver(board, options).Solve();
                if (!expected) {
                    EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable) << GridGraphConverter::ToPicture(board);
                    continue;
                }
                ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << GridGraphConverter::ToPicture(board);
                EXPECT_EQ(static_cast<int>(result.Jumps.size()), *expected) << GridGraphConverter::ToPicture(board);
                ExpectWinningSolution(board, result);
            }
            (expected ? solvable : unsolvable) += 1;
        }
    }
    // The sample must exercise both answers.
    EXPECT_GT(solvable, 10);
    EXPECT_GT(unsolvable, 10);
}

// Whatever the position class rules out, the exhaustive search must find unsolvable too.
TEST(Solver, PositionClassNeverRulesOutAWinnableBoard) {
    int ruledOut = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const SolverBoard board = MakeRandomBoard({5, 4, 7, 0, 2, seed % 3 == 0 ? 2 : 1}, seed);
        const SolveResult pruned = Solver(board).Solve();
        SolverOptions plain;
        plain.UsePositionClass = false;
        const SolveResult full = Solver(board, plain).Solve();
        EXPECT_EQ(pruned.Outcome, full.Outcome) << GridGraphConverter::ToPicture(board);
        EXPECT_EQ(pruned.Jumps.size(), full.Jumps.size()) << GridGraphConverter::ToPicture(board);
        ruledOut += pruned.Stats.ClassProof ? 1 : 0;
    }
    EXPECT_GT(ruledOut, 0);
}

TEST(Solver, AnyWinIsReturnedWithoutOptimising) {
    const SolverBoard board = GridGraphConverter::FromPicture("o 2 . .");
    SolverOptions options;
    options.FewestJumps = false;
    const SolveResult result = Solver(board, options).Solve();
    ASSERT_EQ(result.Outcome, SolveOutcome::Solvable);
    EXPECT_EQ(result.Stats.OptimiseNodes, 0u);
    ExpectWinningSolution(board, result);
}

TEST(Solver, ReportsABoardTooLargeForItsTableCap) {
    SolverOptions options;
    options.MaxTableBytes = 16 * 1024;
    const SolveResult result = Solver(GridGraphConverter::FromPicture(testing::kEnglishCentre), options).Solve();
    EXPECT_EQ(result.Outcome, SolveOutcome::TooLarge);
    EXPECT_NE(result.Message.find("too large"), std::string::npos) << result.Message;
    EXPECT_LE(result.Stats.TableBytes, options.MaxTableBytes);
}

TEST(Solver, StopsWhenCancelledAndPublishesItsProgress) {
    // Without the position class the French board needs a long exhaustive search; a run told
    // to stop before it starts must end at its first poll, deciding nothing.
    std::atomic<bool> cancel{true};
    std::atomic<std::uint64_t> progress{0};
    SolverOptions options;
    options.UsePositionClass = false;
    options.Cancel = &cancel;
    options.Progress = &progress;
    const SolveResult result = Solver(GridGraphConverter::FromPicture(testing::kFrenchCentre), options).Solve();
    EXPECT_EQ(result.Outcome, SolveOutcome::Cancelled);
    EXPECT_TRUE(result.Jumps.empty());
    EXPECT_GT(progress.load(), 0u);
    EXPECT_LT(result.Stats.Nodes(), 10000u);
    EXPECT_NE(result.Message.find("cancelled"), std::string::npos) << result.Message;
}

TEST(Solver, BoardsAtTheEdgesOfItsRangeGetTheAnswerOfTheSameBoardAtTheOrigin) {
    const SolverBoard origin = GridGraphConverter::FromPicture("o 2 . x\n. . . .\n. . . .");
    const SolveResult expected = Solver(origin).Solve();
    ASSERT_EQ(expected.Outcome, SolveOutcome::Solvable);
    const int symmetries = SymmetryReducer(BoardGeometry(origin)).Count();

    // Moved against the 32-bit limits, where a step off the board or a doubled coordinate
    // does not fit in 32 bits.
    struct Shift {
        const char* name;
        std::int64_t dx, dy;
    };
    const Shift shifts[] = {
        {"topRight", INT32_MAX - 3, INT32_MAX - 2},
        {"bottomLeft", INT32_MIN, INT32_MIN},
        {"mixed", INT32_MIN, INT32_MAX - 2},
    };
    for (const Shift& shift : shifts) {
        SolverBoard board = origin;
        for (SolverCell& cell : board.Cells) {
            cell.X = static_cast<int>(cell.X + shift.dx);
            cell.Y = static_cast<int>(cell.Y + shift.dy);
        }
        const SolveResult result = Solver(board).Solve();
        EXPECT_EQ(result.Outcome, SolveOutcome::Solvable) << shift.name;
        EXPECT_EQ(result.Jumps, expected.Jumps) << shift.name;
        EXPECT_EQ(result.Stats.Symmetries, symmetries) << shift.name;
    }

    // Filled with hidden cells up to the most cells a board may have, ahead of the playable
    // ones so that those take the largest indexes.
    SolverBoard full;
    const int hidden = BoardGeometry::kMaxCells - static_cast<int>(origin.Cells.size());
    for (int i = 0; i < hidden; ++i) full.Cells.push_back({i % 256, 10 + i / 256, CellKind::Hide, 1});
    full.Cells.insert(full.Cells.end(), origin.Cells.begin(), origin.Cells.end());
    const SolveResult result = Solver(full).Solve();
    ASSERT_EQ(result.Jumps.size(), expected.Jumps.size());
    for (std::size_t i = 0; i < result.Jumps.size(); ++i) {
        const SolverJump& jump = expected.Jumps[i];
        EXPECT_EQ(result.Jumps[i], (SolverJump{jump.From + hidden, jump.Over + hidden, jump.To + hidden})) << i;
    }
}

TEST(Solver, LowerBoundIsTheHealthToRemoveBesidesTheStrongestPiece) {
    const SolverBoard board = GridGraphConverter::FromPicture("o 3 . 2\n. . . x");
    Solver solver(board);
    EXPECT_EQ(Solver::LowerBound(solver.Geometry().StartState(), solver.Geometry().Planes()), 3);
}

}  // namespace
}  // namespace quorbel::solver
