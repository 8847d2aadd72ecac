// The level generator: boards of the requested make-up that can be won, the same for the same
// seed, ranked hardest first, and clear refusals of impossible requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/solver/ReferenceRules.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "solver/Solver.h"

namespace quorbel::solver {
namespace {

TEST(LevelGenerator, MakesWinnableBoardsOfTheRequestedMakeUp) {
    LevelRequest request;
    request.Columns = 5;
    request.Rows = 4;
    request.PieceHealths = {1, 1, 1, 1, 2, 3};
    request.Obstacles = 2;
    request.Hidden = 3;
    const LevelGenerator generator(request);
    int made = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const auto board = generator.MakeBoard(seed);
        if (!board) continue;
        ++made;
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
        ASSERT_EQ(result.Outcome, SolveOutcome::Solvable) << GridGraphConverter::ToPicture(*board);
        EXPECT_EQ(testing::ReferenceRules::FewestJumps(*board), static_cast<int>(result.Jumps.size()));
    }
    EXPECT_GT(made, 6);
}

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
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quorbel::solver
