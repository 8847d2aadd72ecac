// Checks the solver's jump generation against the reference rules, jump by jump.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "tests/solver/RandomBoards.h"
#include "tests/solver/ReferenceRules.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"

namespace quorbel::solver {
namespace {

using testing::MakeRandomBoard;
using testing::RandomBoardShape;
using testing::ReferenceRules;

std::vector<SolverJump> SolverJumpsOf(const SolverBoard& board) {
    Solver solver(board);
    return solver.LegalJumps(solver.Geometry().StartState());
}

TEST(MoveGenerator, ListsLandingCellsInNeighbourOrder) {
    // The centre piece can jump right, left, up and down; its jumps come in that order.
    const SolverBoard board = GridGraphConverter::FromPicture(
        ". - . - .\n"
        "- - x - -\n"
        ". o o x .\n"
        "- - o - -\n"
        ". - . - .\n");
    const std::vector<SolverJump> jumps = SolverJumpsOf(board);
    auto index = [&](int x, int y) {
        for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
            if (board.Cells[i].X == x && board.Cells[i].Y == y) return i;
        }
        return -1;
    };
    const int centre = index(2, 2);
    std::vector<int> landings;
    for (const auto& jump : jumps) {
        if (jump.From == centre) landings.push_back(jump.To);
    }
    EXPECT_EQ(landings, (std::vector<int>{index(4, 2), index(0, 2), index(2, 4), index(2, 0)}));
}

TEST(MoveGenerator, OffersNoJumpOverEmptyOrHiddenCellsNorOntoBlockedCells) {
    struct Case {
        const char* picture;
        int jumps;
    };
    const Case cases[] = {
        {"o . .", 0},    // empty neighbour
        {"o # .", 0},    // hidden neighbour
        {"o o", 0},      // landing position missing from the board
        {"o o -", 0},    // missing position
        {"o o o", 0},    // landing cell holds a piece
        {"o o x", 0},    // landing cell is an obstacle
        {"o o #", 0},    // landing cell is hidden
        {"o o .", 1},    // over a piece
        {"o x .", 1},    // over an obstacle
        {"o 3 .", 1},    // over a piece with more health
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(SolverJumpsOf(GridGraphConverter::FromPicture(c.picture)).size()), c.jumps)
            << c.picture;
    }
}

TEST(MoveGenerator, JumpMovesHealthAndDamagesThePieceJumpedOver) {
    const SolverBoard board = GridGraphConverter::FromPicture("3 2 .");
    Solver solver(board);
    PackedState state = solver.Geometry().StartState();
    const std::vector<SolverJump> jumps = solver.LegalJumps(state);
    ASSERT_EQ(jumps.size(), 1u);
    std::uint16_t codes[MoveGenerator::kMaxJumps];
    ASSERT_EQ(solver.Moves().Generate(state, codes), 1);
    EXPECT_FALSE(solver.Moves().Apply(state, codes[0]));
    const int planes = solver.Geometry().Planes();
    EXPECT_EQ(state.Pieces(), 2);
    EXPECT_EQ(state.HealthAt(solver.Geometry().FreeIndex(jumps[0].To), planes), 3);
    EXPECT_EQ(state.HealthAt(solver.Geometry().FreeIndex(jumps[0].Over), planes), 1);
}

// Random walks on random boards: both models must list the same jumps in the same order and
// reach the same board and the same verdict after every jump.
TEST(MoveGenerator, AgreesWithReferenceRulesOnRandomBoards) {
    const RandomBoardShape shapes[] = {
        {4, 4, 6, 1, 1, 2},
        {5, 5, 10, 3, 3, 3},
        {7, 7, 24, 5, 6, 4},
        {6, 3, 8, 2, 0, 1},
        {8, 8, 30, 4, 2, 16},
    };
    std::mt19937 random(20240611);
    int jumpsChecked = 0;
    for (const RandomBoardShape& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            const SolverBoard board = MakeRandomBoard(shape, seed);
            Solver solver(board);
            const MoveGenerator& moves = solver.Moves();
            ReferenceRules reference(board);
            PackedState state = solver.Geometry().StartState();
            for (int step = 0; step < 60; ++step) {
                const std::vector<SolverJump> expected = reference.LegalJumps();
                ASSERT_EQ(solver.LegalJumps(state), expected) << GridGraphConverter::ToPicture(board);
                if (expected.empty()) break;
                std::uint16_t codes[MoveGenerator::kMaxJumps];
                const int count = moves.Generate(state, codes);
                const int pick = std::uniform_int_distribution<int>(0, count - 1)(random);
                const bool removed = moves.Apply(state, codes[pick]);
                const bool won = reference.Jump(expected[pick]);
                ++jumpsChecked;
                ASSERT_EQ(state, solver.Geometry().StateOf(reference.Board())) << GridGraphConverter::ToPicture(board);
                ASSERT_EQ(removed && state.Pieces() == 1, won) << GridGraphConverter::ToPicture(board);
                if (won) break;
            }
        }
    }
    EXPECT_GT(jumpsChecked, 1000);
}

}  // namespace
}  // namespace quorbel::solver
