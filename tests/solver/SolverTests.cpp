// Search answers: classic boards with known results, small boards with health and obstacles,
// and the fewest jumps checked against a breadth-first search of the reference rules.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"
#include "solver/SolverBoardError.h"
#include "solver/SymmetryReducer.h"
#include "solver/WideSearch.h"
#include "tests/solver/ClassicBoards.h"
#include "tests/solver/HardBoards.h"
#include "tests/solver/RandomBoards.h"
#include "tests/solver/ReferenceRules.h"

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

// The position-class argument worked out again from coordinates alone: the parities of the
// piece counts on the cells of each colour, for both mod-3 colourings, must match one cell's.
bool ClassAllowsOnePiece(const SolverBoard& board) {
    auto mod3 = [](int v) { return ((v % 3) + 3) % 3; };
    auto signature = [&](auto&& holds) {
        int sum[3] = {0, 0, 0}, diff[3] = {0, 0, 0};
        for (const SolverCell& cell : board.Cells) {
            if (!holds(cell)) continue;
            ++sum[mod3(cell.X + cell.Y)];
            ++diff[mod3(cell.X - cell.Y)];
        }
        return std::array<int, 4>{(sum[0] + sum[1]) % 2, (sum[1] + sum[2]) % 2, (diff[0] + diff[1]) % 2,
                                  (diff[1] + diff[2]) % 2};
    };
    const auto start = signature([](const SolverCell& c) { return c.Kind == CellKind::Piece; });
    for (const SolverCell& last : board.Cells) {
        if (last.Kind == CellKind::Hide || last.Kind == CellKind::Obstacle) continue;
        if (signature([&](const SolverCell& c) { return &c == &last; }) == start) return true;
    }
    return false;
}

// Single vacancies of the classic boards, named by (x, y) with y counted from the bottom row:
// among them the ones that once took seconds or ran out of memory, mirror images included.
TEST(Solver, ClassicVacanciesGetCheckedAnswersInEveryOrientation) {
    struct Case {
        const char* shape;
        int x, y;
        bool solvable;
    };
    const Case cases[] = {
        {"English 33", 3, 0, true}, {"English 33", 2, 0, true}, {"English 33", 0, 2, true}, {"French 37", 3, 2, true},
        {"French 37", 2, 3, true},  {"French 37", 3, 1, true},  {"French 37", 2, 0, true},  {"French 37", 0, 2, true},
        {"French 37", 3, 0, false}, {"6 x 6", 0, 0, true},      {"6 x 6", 2, 1, true},      {"7 x 7", 1, 0, true},
        {"7 x 7", 0, 0, false},     {"Wiegleb 45", 4, 4, true}, {"diamond 41", 3, 1, true}, {"diamond 41", 4, 4, false},
    };
    for (const Case& c : cases) {
        const auto& shapes = testing::ClassicShapes();
        const auto shape =
            std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return std::string(s.Name) == c.shape; });
        ASSERT_NE(shape, shapes.end()) << c.shape;
        SolverBoard board = GridGraphConverter::FromPicture(shape->Picture);
        const auto cell = std::find_if(board.Cells.begin(), board.Cells.end(),
                                       [&](const SolverCell& s) { return s.X == c.x && s.Y == c.y; });
        ASSERT_NE(cell, board.Cells.end()) << c.shape << " " << c.x << "," << c.y;
        cell->Kind = CellKind::Empty;
        for (int turn = 0; turn < 4; ++turn) {
            const SolverBoard turned = testing::Turned(board, turn);
            const SolveResult result = Solver(turned).Solve();
            const std::string where = std::string(c.shape) + " (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                                      ") turn " + std::to_string(turn);
            if (c.solvable) {
                ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << where << ": " << result.Message;
                // Plain pieces: every win removes all but one, one per jump.
                EXPECT_EQ(static_cast<int>(result.Jumps.size()), turned.CountPieces() - 1) << where;
                EXPECT_TRUE(result.Optimal) << where;
                ExpectWinningSolution(turned, result);
            } else {
                EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable) << where;
                EXPECT_TRUE(result.Stats.ClassProof) << where;
                EXPECT_FALSE(ClassAllowsOnePiece(turned)) << where;
            }
        }
    }
}

// A board's mirror images and rotations, wherever they lie and in whatever cell order, are
// searched alike: the same answer after the same number of positions.
TEST(Solver, MirrorImagesSearchTheSamePositions) {
    const SolverBoard board = GridGraphConverter::FromPicture("o 2 o . x\n. o o o .\no . 3 o .\n# o . o o");
    const SolveResult expected = Solver(board).Solve();
    ASSERT_EQ(expected.Outcome, SolveOutcome::Solvable);
    for (int turn = 1; turn < 4; ++turn) {
        SolverBoard turned = testing::Turned(board, turn);
        std::reverse(turned.Cells.begin(), turned.Cells.end());
        for (SolverCell& cell : turned.Cells) cell.X += 40;
        const SolveResult result = Solver(turned).Solve();
        ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << turn;
        EXPECT_EQ(result.Jumps.size(), expected.Jumps.size()) << turn;
        EXPECT_EQ(result.Stats.Nodes(), expected.Stats.Nodes()) << turn;
        ExpectWinningSolution(turned, result);
    }
}

TEST(Solver, RefusesABoardWithoutCells) { EXPECT_THROW(Solver(SolverBoard{}), SolverBoardError); }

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

// A pagoda proof checked from the board alone: integer weights, zero off the free cells, such
// that no jump line raises the weighted sum (a jump over a piece: w(from) + w(over) >= w(to);
// over an obstacle: w(from) >= w(to)), and every cell the last piece could end on is either
// outside the start's position class or outweighs the start's sum in its own weighting.
void ExpectPagodaProof(const SolverBoard& board, const SolveResult& result) {
    auto at = [&](int x, int y) -> const SolverCell* {
        for (const SolverCell& c : board.Cells) {
            if (c.X == x && c.Y == y && c.Kind != CellKind::Hide) return &c;
        }
        return nullptr;
    };
    auto index = [&](const SolverCell* c) { return static_cast<int>(c - board.Cells.data()); };
    auto free = [](const SolverCell* c) {
        return c != nullptr && c->Kind != CellKind::Obstacle && c->Kind != CellKind::Hide;
    };
    for (const SolverCell& c : board.Cells) {
        if (c.Kind == CellKind::Piece) {
            ASSERT_EQ(c.Health, 1) << "the argument needs one-health pieces";
        }
    }
    for (const PagodaCertificate& pagoda : result.Pagodas) {
        ASSERT_EQ(pagoda.Weights.size(), board.Cells.size());
        std::int64_t start = 0;
        for (std::size_t i = 0; i < board.Cells.size(); ++i) {
            const SolverCell& c = board.Cells[i];
            if (!free(&c)) {
                EXPECT_EQ(pagoda.Weights[i], 0) << "cell " << i;
            }
            if (c.Kind == CellKind::Piece) start += pagoda.Weights[i];
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const SolverCell* over = at(c.X + dx, c.Y + dy);
                const SolverCell* to = at(c.X + 2 * dx, c.Y + 2 * dy);
                if (!free(&c) || over == nullptr || !free(to)) continue;
                const std::int64_t taken = pagoda.Weights[i] + (free(over) ? pagoda.Weights[index(over)] : 0);
                EXPECT_GE(taken, pagoda.Weights[index(to)]) << "a jump from cell " << i << " raises the sum";
            }
        }
        // The win is a jump over a piece onto the end cell: the two pieces before it weigh at
        // least the end value, and at most the position after the first jump (a start of three
        // or more pieces needs two jumps), else the start itself.
        const SolverCell& endCell = board.Cells.at(pagoda.EndCell);
        std::int64_t endValue = std::numeric_limits<std::int64_t>::max();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const SolverCell* over = at(endCell.X - dx, endCell.Y - dy);
            const SolverCell* from = at(endCell.X - 2 * dx, endCell.Y - 2 * dy);
            if (!free(from) || !free(over)) continue;
            endValue = std::min(endValue, pagoda.Weights[index(from)] + pagoda.Weights[index(over)]);
        }
        std::int64_t bound = start;
        const auto pieces = std::count_if(board.Cells.begin(), board.Cells.end(),
                                          [](const SolverCell& c) { return c.Kind == CellKind::Piece; });
        if (pieces >= 3) {
            bound = std::numeric_limits<std::int64_t>::min();
            for (const SolverCell& c : board.Cells) {
                if (c.Kind != CellKind::Piece) continue;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const SolverCell* over = at(c.X + dx, c.Y + dy);
                    const SolverCell* to = at(c.X + 2 * dx, c.Y + 2 * dy);
                    if (over == nullptr || !free(to) || to->Kind != CellKind::Empty) continue;
                    if (over->Kind != CellKind::Obstacle && over->Kind != CellKind::Piece) continue;
                    std::int64_t after = start - pagoda.Weights[index(&c)] + pagoda.Weights[index(to)];
                    if (over->Kind == CellKind::Piece) after -= pagoda.Weights[index(over)];
                    bound = std::max(bound, after);
                }
            }
        }
        EXPECT_LT(bound, endValue) << "end cell " << pagoda.EndCell;
    }
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
        if (!free(&board.Cells[i])) continue;
        const bool covered = std::any_of(result.Pagodas.begin(), result.Pagodas.end(),
                                         [&](const PagodaCertificate& p) { return p.EndCell == i; });
        if (covered) continue;
        // Only the class may leave a cell without a weighting, and only on boards where it holds.
        SolverBoard single = board;
        for (SolverCell& c : single.Cells) {
            if (c.Kind == CellKind::Piece) c.Kind = CellKind::Empty;
        }
        single.Cells[i].Kind = CellKind::Piece;
        auto parities = [](const SolverBoard& b, auto&& holds) {
            auto mod3 = [](int v) { return ((v % 3) + 3) % 3; };
            int sum[3] = {0, 0, 0}, diff[3] = {0, 0, 0};
            for (const SolverCell& c : b.Cells) {
                if (!holds(c)) continue;
                ++sum[mod3(c.X + c.Y)];
                ++diff[mod3(c.X - c.Y)];
            }
            return std::array<int, 4>{(sum[0] + sum[1]) % 2, (sum[1] + sum[2]) % 2, (diff[0] + diff[1]) % 2,
                                      (diff[1] + diff[2]) % 2};
        };
        auto piece = [](const SolverCell& c) { return c.Kind == CellKind::Piece; };
        bool obstacleLine = false;
        for (const SolverCell& c : board.Cells) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
                const SolverCell* over = at(c.X + dx, c.Y + dy);
                if (free(&c) && over != nullptr && over->Kind == CellKind::Obstacle &&
                    free(at(c.X + 2 * dx, c.Y + 2 * dy))) {
                    obstacleLine = true;
                }
            }
        }
        EXPECT_FALSE(obstacleLine) << "end cell " << i << " has no weighting on a board with obstacle jumps";
        EXPECT_NE(parities(board, piece), parities(single, piece)) << "end cell " << i << " is not ruled out";
    }
}

// Whatever the pagoda weightings prove unsolvable, a breadth-first search of the reference
// rules finds no win for either, and each proof passes its own check. Obstacles are covered by
// the weightings; pieces of more health are not (the argument is not applied to them).
TEST(Solver, PagodaProofsCheckAndAgreeWithBreadthFirstSearch) {
    int proven = 0;
    const RandomBoardShape shapes[] = {{5, 4, 6, 0, 3, 1}, {5, 5, 7, 2, 3, 1}, {6, 3, 5, 1, 2, 1}};
    for (const RandomBoardShape& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            const SolverBoard board = MakeRandomBoard(shape, seed);
            const SolveResult result = Solver(board).Solve();
            if (!result.Stats.PagodaProof) continue;
            ++proven;
            EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable);
            EXPECT_FALSE(ReferenceRules::FewestJumps(board).has_value()) << GridGraphConverter::ToPicture(board);
            ExpectPagodaProof(board, result);
            // A turned board gets the same answer, its proof in its own cells.
            const SolverBoard turned = testing::Turned(board, 3);
            const SolveResult image = Solver(turned).Solve();
            EXPECT_TRUE(image.Stats.PagodaProof) << GridGraphConverter::ToPicture(board);
            ExpectPagodaProof(turned, image);
        }
    }
    EXPECT_GT(proven, 3);
}

// The diamond's rim cells can never be jumped over. Weighting the rim -1, the cells an odd
// step from the centre +1 and the rest 0, no jump raises the sum, a position that can still
// make a winning jump weighs at least 0, and a start empty beside the centre weighs -1. A start
// empty at a tip weighs +1, but its only first jump lands on the rim and leaves -1. Both need
// negative weights and the end values; each proof passes the check from the board alone, also
// on a mirrored board.
TEST(Solver, DiamondTipAndBesideCentreVacanciesAreProvenUnsolvable) {
    const auto& shapes = testing::ClassicShapes();
    const auto diamond = std::find_if(shapes.begin(), shapes.end(),
                                      [](const testing::ClassicShape& s) { return std::string(s.Name) == "diamond 41"; });
    ASSERT_NE(diamond, shapes.end());
    const SolverBoard full = GridGraphConverter::FromPicture(diamond->Picture);
    auto vacancy = [&](int x, int y) {
        for (int i = 0; i < static_cast<int>(full.Cells.size()); ++i) {
            if (full.Cells[i].X == x && full.Cells[i].Y == y) return testing::WithVacancy(full, i);
        }
        ADD_FAILURE() << "no cell at " << x << ", " << y;
        return full;
    };
    const SolverBoard tip = vacancy(4, 0);
    const SolverBoard besideCentre = vacancy(4, 3);
    for (const SolverBoard& board : {tip, besideCentre, testing::Turned(tip, 2), testing::Turned(besideCentre, 3)}) {
        const SolveResult result = Solver(board).Solve();
        EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable) << GridGraphConverter::ToPicture(board);
        EXPECT_TRUE(result.Stats.PagodaProof) << GridGraphConverter::ToPicture(board);
        EXPECT_FALSE(result.Pagodas.empty());
        ExpectPagodaProof(board, result);
    }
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
    options.MaxMemoryBytes = 16 * 1024;
    const SolveResult result = Solver(GridGraphConverter::FromPicture(testing::kEnglishCentre), options).Solve();
    EXPECT_EQ(result.Outcome, SolveOutcome::TooLarge);
    EXPECT_NE(result.Message.find("too large"), std::string::npos) << result.Message;
    EXPECT_LE(result.Stats.PeakBytes, options.MaxMemoryBytes);
}

TEST(Solver, StopsWhenCancelledAndPublishesItsProgress) {
    // Without the position class the French board needs a long exhaustive search; a run told
    // to stop before it starts must end at its first poll, deciding nothing.
    std::atomic<bool> cancel{true};
    std::atomic<std::uint64_t> progress{0};
    SolverOptions options;
    options.UsePositionClass = false;
    options.FastPath = false; // straight to the exhaustive search, which polls
    options.Cancel = &cancel;
    options.Progress = &progress;
    const SolveResult result = Solver(GridGraphConverter::FromPicture(testing::kFrenchCentre), options).Solve();
    EXPECT_EQ(result.Outcome, SolveOutcome::Cancelled);
    EXPECT_TRUE(result.Jumps.empty());
    EXPECT_GT(progress.load(), 0u);
    EXPECT_LT(result.Stats.Nodes(), 10000u);
    EXPECT_NE(result.Message.find("cancelled"), std::string::npos) << result.Message;
}

TEST(Solver, AFlagSetBeforeTheRunStopsItBeforeItSearchesAnything) {
    // The beam once searched the 7 x 7 board to its win, and the pagoda programs of the long row
    // ran for minutes, without a look at the flag.
    std::atomic<bool> cancel{true};
    SolverOptions options;
    options.Cancel = &cancel;
    for (const std::string& picture : {std::string(testing::kMidGameSevenBySeven), testing::PairedRow(40)}) {
        const SolveResult result = Solver(GridGraphConverter::FromPicture(picture), options).Solve();
        ASSERT_EQ(result.Outcome, SolveOutcome::Cancelled) << picture;
        EXPECT_EQ(result.Stats.Nodes(), 0u) << picture;
        EXPECT_EQ(result.Stats.Pagodas, 0) << picture;
    }
}

// Each stage looks at the flag as it goes: cancelled at a check of that stage, the run ends at
// that very check, with no further position searched, no further check and nothing decided.
TEST(Solver, ACancelInAnyStageEndsTheRunAtThatCheck) {
    struct Case {
        SolverStage stage;
        std::string picture;
        bool fewest;
        int checksFirst; // checks of the stage to let pass before the cancel
    };
    const Case cases[] = {
        {SolverStage::Pagoda, testing::PairedRow(40), false, 0},
        // Far into the signed program that once pivoted without end.
        {SolverStage::Pagoda, testing::PairedRow(40), false, 3000},
        {SolverStage::Beam, testing::PairedRow(40), false, 3},
        {SolverStage::Exhaustive, testing::PairedRow(40), false, 3},
        {SolverStage::Fewest, testing::kFewestTakesLong, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        SCOPED_TRACE(c.checksFirst);
        std::atomic<bool> cancel{false};
        int seen = 0;
        int checksAfter = 0;
        std::uint64_t positionsAtCancel = 0;
        SolverOptions options;
        options.FewestJumps = c.fewest;
        options.Cancel = &cancel;
        options.OnCheck = [&](SolverStage stage, std::uint64_t positions) {
            if (cancel) {
                ++checksAfter;
            } else if (stage == c.stage && seen++ == c.checksFirst) {
                cancel = true;
                positionsAtCancel = positions;
            }
        };
        const SolveResult result = Solver(GridGraphConverter::FromPicture(c.picture), options).Solve();
        ASSERT_TRUE(cancel) << "the stage made only " << seen << " checks";
        EXPECT_EQ(result.Outcome, SolveOutcome::Cancelled);
        EXPECT_EQ(checksAfter, 0);
        EXPECT_EQ(result.Stats.Nodes(), positionsAtCancel);
        EXPECT_TRUE(result.Jumps.empty());
        EXPECT_NE(result.Message.find("cancelled"), std::string::npos) << result.Message;
    }
}

// The work cap counts positions over every stage, so its answer is the same on any machine: a
// board that needs more is too large, and the run searched at most the cap. A cap reached while
// looking for fewer jumps leaves the win found, unproven, as the memory cap does.
TEST(Solver, TheWorkCapBoundsEveryRunAndGivesTheSameAnswerEachTime) {
    struct Case {
        const char* name;
        std::string picture;
        bool fewest;
        std::uint64_t cap;
        SolveOutcome outcome;
        bool optimal;
    };
    const Case cases[] = {
        {"in the beam", testing::kMidGameSevenBySeven, false, 20000, SolveOutcome::TooLarge, false},
        {"in the exhaustive search", testing::PairedRow(40), false, 200000, SolveOutcome::TooLarge, false},
        {"looking for fewer jumps", testing::kFewestTakesLong, true, 20000, SolveOutcome::Solvable, false},
        {"room to spare", testing::kFewestTakesLong, true, 1000000, SolveOutcome::Solvable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolverBoard board = GridGraphConverter::FromPicture(c.picture);
        SolverOptions options;
        options.FewestJumps = c.fewest;
        options.MaxPositions = c.cap;
        const SolveResult first = Solver(board, options).Solve();
        const SolveResult again = Solver(board, options).Solve();
        EXPECT_EQ(first.Outcome, c.outcome);
        EXPECT_EQ(first.Optimal, c.optimal);
        EXPECT_LE(first.Stats.Nodes(), c.cap);
        EXPECT_EQ(again.Outcome, first.Outcome);
        EXPECT_EQ(again.Stats.Nodes(), first.Stats.Nodes());
        EXPECT_EQ(again.Jumps, first.Jumps);
        if (c.outcome == SolveOutcome::Solvable) ExpectWinningSolution(board, first);
        if (!c.optimal) {
            EXPECT_NE(first.Message.find("work cap"), std::string::npos) << first.Message;
        }
    }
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

// A board of an empty field of `columns` x `rows` with `pieces` drawn over its top-left corner.
SolverBoard Field(int columns, int rows, const std::vector<SolverCell>& pieces) {
    SolverBoard board;
    board.Columns = columns;
    board.Rows = rows;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            SolverCell cell{x, y, CellKind::Empty, 1};
            for (const SolverCell& piece : pieces) {
                if (piece.X == x && piece.Y == y) cell = piece;
            }
            board.Cells.push_back(cell);
        }
    }
    return board;
}

// Boards of 65 to 256 free cells go to the wide search: its fewest jumps match the reference
// rules' breadth-first search, its wins replay, it proves boards unsolvable, stays within the
// memory cap, and a board of 257 free cells is refused.
TEST(Solver, BoardsOfUpTo256FreeCellsAreDecided) {
    using K = CellKind;
    const std::vector<SolverCell> mixed = {
        {1, 1, K::Piece, 2}, {2, 1, K::Piece, 1}, {3, 2, K::Piece, 1}, {1, 3, K::Obstacle, 1}, {2, 2, K::Piece, 1}};
    struct Case {
        const char* name;
        SolverBoard board;
    };
    const Case cases[] = {
        {"9 x 8 with health and an obstacle", Field(9, 8, mixed)},
        {"16 x 16, three in a row", Field(16, 16, {{0, 0, K::Piece, 1}, {1, 0, K::Piece, 1}, {3, 0, K::Piece, 1}})},
        {"9 x 9, two apart", Field(9, 9, {{0, 0, K::Piece, 1}, {4, 4, K::Piece, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WideSearch::Takes(c.board));
        const SolveResult result = Solver(c.board).Solve();
        const std::optional<int> expected = ReferenceRules::FewestJumps(c.board);
        if (!expected) {
            EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable);
            continue;
        }
        ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << result.Message;
        EXPECT_TRUE(result.Optimal);
        EXPECT_EQ(static_cast<int>(result.Jumps.size()), *expected);
        ExpectWinningSolution(c.board, result);
    }

    SolverOptions tight;
    tight.MaxMemoryBytes = std::size_t{64} << 10;
    std::vector<SolverCell> block;
    for (int i = 0; i < 16; ++i) block.push_back({i % 4, i / 4, K::Piece, 1 + i % 2});
    const SolveResult capped = Solver(Field(12, 12, block), tight).Solve();
    EXPECT_EQ(capped.Outcome, SolveOutcome::TooLarge);
    EXPECT_LE(capped.Stats.PeakBytes, tight.MaxMemoryBytes);
    EXPECT_NE(capped.Message.find("memory cap reached"), std::string::npos) << capped.Message;

    SolverBoard tooMany = Field(16, 16, {{0, 0, K::Piece, 1}, {1, 0, K::Piece, 1}});
    tooMany.Cells.push_back({16, 0, K::Empty, 1});
    EXPECT_FALSE(WideSearch::Takes(tooMany));
    try {
        Solver solver(tooMany);
        ADD_FAILURE() << "accepted 257 free cells";
    } catch (const SolverBoardError& e) {
        EXPECT_NE(std::string(e.what()).find("more than 256"), std::string::npos) << e.what();
    }
}

TEST(Solver, LowerBoundIsTheHealthToRemoveBesidesTheStrongestPiece) {
    const SolverBoard board = GridGraphConverter::FromPicture("o 3 . 2\n. . . x");
    Solver solver(board);
    EXPECT_EQ(Solver::LowerBound(solver.Geometry().StartState(), solver.Geometry().Planes()), 3);
}

}  // namespace
}  // namespace quorbel::solver
