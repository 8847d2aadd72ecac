// The level generator: boards of the requested make-up or outline that can be won, the same for
// the same seed, ranked hardest first, and clear refusals of impossible requests and bad outlines.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "tests/solver/ReferenceRules.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "solver/Solver.h"

namespace quorbel::solver {
namespace {

// Asks LevelGenerator for boards and checks them by counting cells, by solving them with Solver
// and by playing them under ReferenceRules. MakeBoard turns a seed into a board or into nothing,
// so the seed loops skip empty results and afterwards demand a minimum number of boards; otherwise
// they could pass without checking anything. Generate returns rated candidates, whose recorded
// solutions are replayed jump by jump. Requests that cannot be met must throw
// std::invalid_argument from the constructor, and malformed drawings must throw it from
// ReadOutline, each with the expected text somewhere in the message.
TEST(LevelGenerator, MakesWinnableBoardsOfTheRequestedMakeUp) {
    LevelRequest request;
    request.Columns = 5;
    request.Rows = 4;
    // Keep this list ascending: the healths collected from the board are sorted and then compared
    // with it directly. With 2 obstacles and 3 hidden cells, the 6 pieces take 11 of the 5 x 4 =
    // 20 positions.
    request.PieceHealths = {1, 1, 1, 1, 2, 3};
    request.Obstacles = 2;
    request.Hidden = 3;
    const LevelGenerator generator(request);
    int made = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const auto board = generator.MakeBoard(seed);
        if (!board) continue;
        ++made;
        // The second call goes to the same generator, so a board that depended on state left by
        // the first call would show up here.
        EXPECT_EQ(GridGraphConverter::ToPicture(*board), GridGraphConverter::ToPicture(*generator.MakeBoard(seed))) << "same seed, same board";
        std::vector<int> healths;
        int obstacles = 0, hidden = 0;
        for (const SolverCell& cell : board->Cells) {
            if (cell.Kind == CellKind::Piece) healths.push_back(cell.Health);
            obstacles += cell.Kind == CellKind::Obstacle ? 1 : 0;
            hidden += cell.Kind == CellKind::Hide ? 1 : 0;
        }
        std::sort(healths.begin(), healths.end());
        EXPECT_EQ(healths, request.PieceHealths) << GridGraphConverter::ToPicture(*board);
        EXPECT_EQ(obstacles, 2);
        EXPECT_EQ(hidden, 3);
        const SolveResult result = Solver(*board).Solve();
        // Fatal, because the jump count compared next means nothing without a win.
        ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << GridGraphConverter::ToPicture(*board);
        // Equality makes the solver return a shortest win; a longer one would fail even though it
        // wins.
        EXPECT_EQ(testing::ReferenceRules::FewestJumps(*board), static_cast<int>(result.Jumps.size()));
    }
    // At least 7 of the 12 seeds must yield a board.
    EXPECT_GT(made, 6);
}

// Generate must deliver the full 8 candidates. Neighbours in the list are compared with GE, so
// ties in Difficulty are allowed and only a rise from one entry to the next fails.
TEST(LevelGenerator, RanksCandidatesHardestFirst) {
    LevelRequest request;
    request.Columns = 5;
    request.Rows = 5;
    request.PieceHealths = {1, 1, 1, 1, 1, 2};
    request.Obstacles = 1;
    const auto ranked = LevelGenerator(request).Generate(1, 8);
    ASSERT_EQ(ranked.size(), 8u);
    for (std::size_t i = 1; i < ranked.size(); ++i) EXPECT_GE(ranked[i - 1].Difficulty, ranked[i].Difficulty);
    for (const auto& candidate : ranked) {
        EXPECT_LE(candidate.DeadFirstMoves, candidate.FirstMoves);
        EXPECT_TRUE(candidate.Optimal);
        EXPECT_FALSE(candidate.Solution.empty());
    }
}

// Each request breaks a different limit, and the message must name that limit. The crowded one has
// 7 pieces and 2 obstacles, exactly the 9 cells of a 3 x 3 board: filling the board completely is
// already refused, since no cell would be left to land on.
TEST(LevelGenerator, RefusesRequestsNoBoardCanMeet) {
    struct Case {
        LevelRequest request;
        const char* message;
    };
    LevelRequest onePiece;
    onePiece.PieceHealths = {1};
    LevelRequest crowded;
    crowded.Columns = 3;
    crowded.Rows = 3;
    crowded.PieceHealths = std::vector<int>(7, 1);
    crowded.Obstacles = 2;
    LevelRequest weak;
    weak.PieceHealths = {1, 0};
    const Case cases[] = {
        {onePiece, "at least 2 pieces"},
        {crowded, "do not fit a 3 x 3 board"},
        {weak, "health 0 is out of range"},
    };
    for (const Case& c : cases) {
        try {
            LevelGenerator generator(c.request);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}


// A hole with an obstacle either side, a missing corner and a kept hidden corner.
constexpr const char* kRing =
    "- . . . . .\n"
    ". . x . . .\n"
    ". # # . . .\n"
    ". . x . . .\n"
    ". . . . . #\n";

// The outline has 6 x 5 = 30 positions, one of them missing, which leaves 29 cells. Five of those
// are drawn as obstacles or hidden, so the 7 pieces, the extra obstacle and the extra hidden cell
// must share the other 24.
TEST(LevelGeneratorOutline, KeepsTheDrawnCellsAndPlaysOnlyOnOpenOnes) {
    LevelRequest request;
    request.PieceHealths = {1, 1, 1, 1, 1, 2, 2};
    request.Obstacles = 1;
    request.Hidden = 1;
    request.Outline = LevelGenerator::ReadOutline(kRing);
    ASSERT_EQ(request.Outline->Columns, 6);
    ASSERT_EQ(request.Outline->Rows, 5);
    // Keys are (x, y) with y counted from the bottom row: the second line of the drawing is y = 3,
    // so its obstacle in the third column is {2, 3}.
    const std::map<std::pair<int, int>, CellKind> kept = {
        {{2, 3}, CellKind::Obstacle}, {{2, 1}, CellKind::Obstacle}, {{1, 2}, CellKind::Hide},
        {{2, 2}, CellKind::Hide},     {{5, 0}, CellKind::Hide}};
    const LevelGenerator generator(request);
    int made = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const auto board = generator.MakeBoard(seed);
        if (!board) continue;
        ++made;
        const std::string picture = GridGraphConverter::ToPicture(*board);
        EXPECT_EQ(picture, GridGraphConverter::ToPicture(*generator.MakeBoard(seed))) << "same seed, same board";
        EXPECT_EQ(board->Columns, 6);
        EXPECT_EQ(board->Rows, 5);
        ASSERT_EQ(board->Cells.size(), 29u) << "the missing corner has no cell\n" << picture;
        int randomObstacles = 0, randomHidden = 0;
        std::vector<int> healths;
        for (const SolverCell& cell : board->Cells) {
            // The "-" in the top left corner is x = 0, y = 4.
            EXPECT_FALSE(cell.X == 0 && cell.Y == 4) << picture;
            const auto drawn = kept.find({cell.X, cell.Y});
            if (drawn != kept.end()) {
                EXPECT_EQ(cell.Kind, drawn->second) << "(" << cell.X << ", " << cell.Y << ")\n" << picture;
                // Drawn cells stay out of the counts below, so these cover only what the generator
                // placed itself. With them, a correct board would count 3 obstacles and 4 hidden
                // cells instead of 1 and 1.
                continue;
            }
            if (cell.Kind == CellKind::Piece) healths.push_back(cell.Health);
            randomObstacles += cell.Kind == CellKind::Obstacle ? 1 : 0;
            randomHidden += cell.Kind == CellKind::Hide ? 1 : 0;
        }
        std::sort(healths.begin(), healths.end());
        EXPECT_EQ(healths, request.PieceHealths) << picture;
        EXPECT_EQ(randomObstacles, 1) << picture;
        EXPECT_EQ(randomHidden, 1) << picture;
    }
    EXPECT_GT(made, 5);
}

// The rules object carries the board from jump to jump, so each recorded jump is checked against
// the position the earlier ones produced. The win has to come with the last jump, and the length
// has to equal the fewest jumps found independently.
TEST(LevelGeneratorOutline, RatedBoardsAreWonByTheirRecordedJumps) {
    LevelRequest request;
    request.PieceHealths = {1, 1, 1, 1, 1, 2};
    request.Outline = LevelGenerator::ReadOutline(kRing);
    const auto ranked = LevelGenerator(request).Generate(1, 4);
    ASSERT_EQ(ranked.size(), 4u);
    for (const LevelCandidate& candidate : ranked) {
        const std::string picture = GridGraphConverter::ToPicture(candidate.Board);
        testing::ReferenceRules rules(candidate.Board);
        bool won = false;
        for (const SolverJump& jump : candidate.Solution) {
            // Checked before each jump, so a solution that goes on after its win fails here.
            ASSERT_FALSE(won) << "jumps after the win\n" << picture;
            const auto legal = rules.LegalJumps();
            ASSERT_NE(std::find(legal.begin(), legal.end(), jump), legal.end()) << picture;
            won = rules.Jump(jump);
        }
        EXPECT_TRUE(won) << picture;
        EXPECT_EQ(testing::ReferenceRules::FewestJumps(candidate.Board), static_cast<int>(candidate.Solution.size()));
    }
}

TEST(LevelGeneratorOutline, RefusesBadOutlinesSayingWhere) {
    struct Case {
        const char* picture;
        const char* message;
    };
    const Case cases[] = {
        {". . .\n. o .\n", "line 2, column 3: unknown outline cell \"o\" (an outline holds no pieces"},
        {". . .\n\n. . 2\n", "line 3, column 5: unknown outline cell \"2\""},
        {". . .\n. .. .\n", "line 2, column 3: unknown outline cell \"..\""},
        {". . .\n. . . .\n", "line 2, column 7: 4 cells, expected 3"},
        {". . .\n. .\n", "line 2: 2 cells, expected 3"},
        {"\n  \n", "outline: no rows"},
    };
    for (const Case& c : cases) {
        try {
            LevelGenerator::ReadOutline(c.picture);
            ADD_FAILURE() << "accepted: " << c.picture;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    LevelRequest tooMany;
    tooMany.PieceHealths = std::vector<int>(4, 1);
    // Only the three "." cells are open, one fewer than the 4 pieces requested.
    tooMany.Outline = LevelGenerator::ReadOutline("- . x\n. . #\n");
    EXPECT_THROW(
        {
            try {
                LevelGenerator generator(tooMany);
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("do not fit the outline's 3 open cells"), std::string::npos)
                    << e.what();
                // The inner catch checks the text and passes the exception on, because
                // EXPECT_THROW has to see it leave the block.
                throw;
            }
        },
        std::invalid_argument);
}

}  // namespace
}  // namespace quorbel::solver
