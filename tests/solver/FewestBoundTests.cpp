// The fewest-jumps lower bound: known values on small boards, never above the exact answer of a
// breadth-first search, and the search that keeps the shortest win when its table fills.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "solver/FewestBound.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "solver/SolutionCheck.h"
#include "solver/Solver.h"
#include "tests/solver/PlainSearch.h"
#include "tests/solver/RandomBoards.h"
#include "tests/solver/ReferenceRules.h"

namespace quorbel::solver {
namespace {

using testing::MakeRandomBoard;
using testing::RandomBoardShape;
using testing::ReferenceRules;

struct BoundCase {
    const char* name;
    const char* picture;
    int bound;
};

class FewestBoundCases : public ::testing::TestWithParam<BoundCase> {};

// The value at the start, and at every position reachable from it a value no higher than
// the fewest jumps a breadth-first search finds, "no win" only where there is none.
TEST_P(FewestBoundCases, GivesTheValueAndNeverExceedsTheFewestJumps) {
    const BoundCase& c = GetParam();
    const SolverBoard board = GridGraphConverter::FromPicture(c.picture);
    const BoardGeometry geometry(board);
    const FewestBound bound(geometry);
    EXPECT_EQ(bound.Of(geometry.StartState()), c.bound);
    const MoveGenerator moves(geometry);
    std::vector<PackedState> reached{geometry.StartState()};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const PackedState state = reached[i];
        const std::optional<int> fewest = ReferenceRules::FewestJumps(geometry.BoardOf(state));
        if (fewest) {
            EXPECT_LE(bound.Of(state), *fewest) << GridGraphConverter::ToPicture(geometry.BoardOf(state));
        }
        std::array<std::uint16_t, MoveGenerator::kMaxJumps> jumps{};
        const int count = moves.Generate(state, jumps.data());
        for (int j = 0; j < count; ++j) {
            PackedState child = state;
            moves.Apply(child, jumps[j]);
            if (std::find(reached.begin(), reached.end(), child) == reached.end()) reached.push_back(child);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FewestBoundCases,
    ::testing::Values(BoundCase{"TwoPieces", "o o .", 1},
                      // Every piece's health but the strongest piece's.
                      BoundCase{"HealthBesideTheStrongest", "o 3 . 2\n. . . x", 3},
                      // Two cells apart in a row: the same cell class, which no jump ever changes.
                      BoundCase{"PiecesOfOneClassNeverMeet", "o . o . .", FewestBound::kNoWin},
                      BoundCase{"DiagonalClassesNeverMeet", "o . .\n. o .\n. . .", FewestBound::kNoWin},
                      // The corner piece can neither be jumped over nor jump over a piece: it leaves over the
                      // obstacle first, one jump that removes nothing.
                      BoundCase{"PieceThatMustJumpAnObstacleFirst", "o x . .\n# . . .\n. o o .", 3},
                      BoundCase{"TwoPiecesThatMustJumpObstacles", "o x . x o\n# . . . #\n. o . . .", 4},
                      // Only the top row's class and the bottom row's: every jump over a piece runs along a
                      // row, so the top piece must come down over the obstacle.
                      BoundCase{"RowsThatMeetOnlyOverAnObstacle", "o . . . .\nx . . . .\n. . o o .", 3},
                      BoundCase{"ColumnsThatMeetOnlyOverAnObstacle", "o x .\n. . .\n. . o\n. . o\n. . .", 3},
                      // One row, but its two stretches meet only over the obstacle.
                      BoundCase{"StretchesThatMeetOnlyOverAnObstacle", "o o . x . o .", 3},
                      // The left piece could be jumped over along its column only, but its column class has
                      // no piece left: it must leave over the obstacle first.
                      BoundCase{"PieceWhoseColumnClassIsEmpty", "# . # . . .\n. o x . o .\n# . # . . .", 2},
                      // A piece with no jump line at all never moves and is never removed.
                      BoundCase{"PieceWithNoLine", "o # . o o .", FewestBound::kNoWin},
                      BoundCase{"OnePieceNeedsNoJumps", "o . .", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// On many small boards with health and obstacles, at every position of a seeded random play,
// the bound is at most the fewest jumps a breadth-first search finds, and says "no win" only
// where there is none. The sample must also show the bound above the healths alone.
TEST(FewestBound, NeverOverestimatesOnRandomBoards) {
    const RandomBoardShape shapes[] = {
        {4, 4, 6, 2, 1, 2},
        {5, 3, 6, 2, 1, 3},
        {4, 4, 7, 3, 0, 2},
        {5, 4, 6, 3, 3, 2},
    };
    int positions = 0;
    int stronger = 0;
    int noWin = 0;
    for (const RandomBoardShape& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            const SolverBoard board = MakeRandomBoard(shape, seed);
            const Solver solver(board);
            const BoardGeometry& geometry = solver.Geometry();
            const FewestBound bound(geometry);
            std::mt19937 random(seed);
            PackedState state = geometry.StartState();
            for (int step = 0; step < 8; ++step) {
                const int value = bound.Of(state);
                const SolverBoard here = geometry.BoardOf(state);
                const std::optional<int> fewest = ReferenceRules::FewestJumps(here);
                if (fewest) {
                    EXPECT_LE(value, *fewest) << GridGraphConverter::ToPicture(here);
                }
                ++positions;
                noWin += value == FewestBound::kNoWin ? 1 : 0;
                stronger += value != FewestBound::kNoWin && value > Solver::LowerBound(state, geometry.Planes()) ? 1 : 0;

                std::array<std::uint16_t, MoveGenerator::kMaxJumps> jumps{};
                const int count = solver.Moves().Generate(state, jumps.data());
                if (count == 0) break;
                const bool removed =
                    solver.Moves().Apply(state, jumps[std::uniform_int_distribution<int>(0, count - 1)(random)]);
                if (removed && state.Pieces() == 1) break;
            }
        }
    }
    EXPECT_GT(positions, 300);
    EXPECT_GT(stronger, 5);
    EXPECT_GT(noWin, 20);
}

// When the table fills while proving the fewest jumps it goes on as a cache: a cap that holds
// a small part of the search still proves the fewest. A cap where even that runs out keeps the
// shortest win found and says what is proven: the fewest jumps are at least the bound reached.
TEST(FewestBound, SearchGoesOnWithAFullTableAndSaysWhatIsProvenWhenItStops) {
    LevelRequest request;
    request.Columns = 6;
    request.Rows = 6;
    request.PieceHealths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3};
    request.Obstacles = 2;
    request.Hidden = 3;
    const std::optional<SolverBoard> board = LevelGenerator(request).MakeBoard(20);
    ASSERT_TRUE(board.has_value());
    const SolveResult exact = Solver(*board).Solve();
    ASSERT_TRUE(exact.Optimal);
    ASSERT_LT(exact.Stats.LowerBound, static_cast<int>(exact.Jumps.size())) << "the board must need a search";

    SolverOptions capped;
    capped.MaxMemoryBytes = std::size_t{1} << 20;
    const SolveResult cached = Solver(*board, capped).Solve();
    ASSERT_EQ(cached.Outcome, SolveOutcome::Solvable) << cached.Message;
    EXPECT_TRUE(cached.Optimal) << cached.Message;
    EXPECT_EQ(cached.Jumps.size(), exact.Jumps.size());
    EXPECT_LT(cached.Stats.TableBytes, exact.Stats.TableBytes);

    capped.MaxMemoryBytes = std::size_t{800} << 10;
    const SolveResult result = Solver(*board, capped).Solve();
    ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << result.Message;
    EXPECT_FALSE(result.Optimal);
    EXPECT_NE(result.Message.find("memory cap reached"), std::string::npos) << result.Message;
    const std::string proven = "the fewest jumps are at least " + std::to_string(result.Stats.ProvenBound) +
                               ", the win found takes " + std::to_string(result.Jumps.size());
    EXPECT_NE(result.Message.find(proven), std::string::npos) << result.Message;
    EXPECT_LE(result.Stats.ProvenBound, static_cast<int>(exact.Jumps.size()));
    EXPECT_GE(result.Jumps.size(), exact.Jumps.size());
    EXPECT_FALSE(SolutionCheck::Problem(*board, result.Jumps).has_value());
}

// Crowded boards from the level generator, small enough for a plain breadth-first search over
// whole boards to finish: the fewest jumps agree, and every answer is proven fewest. The large
// crowded set (tests/solver/CrowdedBoards.h) runs in scripts/solver-crowded.sh.
TEST(FewestBound, CrowdedGeneratedBoardsAgreeWithAPlainBreadthFirstSearch) {
    LevelRequest request;
    request.Columns = 5;
    request.Rows = 5;
    request.PieceHealths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3};
    request.Obstacles = 2;
    request.Hidden = 2;
    const LevelGenerator generator(request);
    int checked = 0, longerFirst = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        const std::optional<SolverBoard> board = generator.MakeBoard(seed);
        if (!board) continue;
        const testing::PlainAnswer plain = testing::FewestByBreadth(*board, 400000);
        if (!plain.Finished) continue;
        ++checked;
        const SolveResult result = Solver(*board).Solve();
        ASSERT_TRUE(plain.Fewest.has_value()) << "seed " << seed; // the generator makes winnable boards
        ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << "seed " << seed;
        EXPECT_TRUE(result.Optimal) << "seed " << seed << ": " << result.Message;
        EXPECT_EQ(static_cast<int>(result.Jumps.size()), *plain.Fewest) << "seed " << seed;
        EXPECT_EQ(result.Stats.ProvenBound, *plain.Fewest) << "seed " << seed;
        EXPECT_FALSE(SolutionCheck::Problem(*board, result.Jumps).has_value()) << "seed " << seed;
        longerFirst += result.Stats.FirstSolution > *plain.Fewest ? 1 : 0;
    }
    EXPECT_GE(checked, 10);
    EXPECT_GE(longerFirst, 1) << "no board needed the search for fewer jumps";
}

}  // namespace
}  // namespace quorbel::solver
