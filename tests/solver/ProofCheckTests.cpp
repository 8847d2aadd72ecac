// Printed proofs of unwinnable boards, checked against the board alone; broken proofs refused.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "solver/GridGraphConverter.h"
#include "solver/ProofCheck.h"
#include "solver/Solver.h"
#include "tests/solver/ClassicBoards.h"

namespace quorbel::solver {
namespace {

// Every unwinnable single vacancy of the classic boards that the position class or pagoda
// weightings settle: the proof the solver returns holds for the checker, in both forms.
TEST(ProofCheck, EveryProofTheSolverPrintsOnTheClassicBoardsHolds) {
    int pagodaProofs = 0, classProofs = 0;
    for (const auto& shape : testing::ClassicShapes()) {
        const SolverBoard full = GridGraphConverter::FromPicture(shape.Picture);
        for (const int cell : testing::Vacancies(full)) {
            const SolverBoard board = testing::WithVacancy(full, cell);
            const SolveResult result = Solver(board).Solve();
            if (result.Outcome != SolveOutcome::Unsolvable) continue;
            const std::string where = std::string(shape.Name) + " cell " + std::to_string(cell);
            ASSERT_TRUE(result.Stats.ClassProof || result.Stats.PagodaProof) << where;
            EXPECT_EQ(ProofCheck::Problem(board, result.Pagodas), std::nullopt) << where;
            (result.Stats.PagodaProof ? pagodaProofs : classProofs) += 1;
        }
    }
    EXPECT_GE(pagodaProofs, 8);
    EXPECT_GT(classProofs, 10);
}

// A proof that does not hold is refused, with the cell it leaves open.
TEST(ProofCheck, RefusesProofsThatDoNotHold) {
    // The diamond's tip: pagoda weightings are needed, the position class leaves some ends.
    const auto& shapes = testing::ClassicShapes();
    const auto diamond =
        std::find_if(shapes.begin(), shapes.end(), [](const auto& s) { return std::string(s.Name) == "diamond 41"; });
    ASSERT_NE(diamond, shapes.end());
    const SolverBoard full = GridGraphConverter::FromPicture(diamond->Picture);
    SolverBoard board;
    SolveResult result;
    for (const int cell : testing::Vacancies(full)) {
        board = testing::WithVacancy(full, cell);
        result = Solver(board).Solve();
        if (result.Stats.PagodaProof) break;
    }
    ASSERT_TRUE(result.Stats.PagodaProof);
    ASSERT_FALSE(result.Pagodas.empty());
    ASSERT_EQ(ProofCheck::Problem(board, result.Pagodas), std::nullopt);

    std::vector<PagodaCertificate> missing = result.Pagodas;
    missing.pop_back();
    const auto open = ProofCheck::Problem(board, missing);
    ASSERT_TRUE(open.has_value());
    EXPECT_NE(open->find("the last piece may end on"), std::string::npos) << *open;

    // Raise the weight of the end cell until some jump onto it raises the sum.
    std::vector<PagodaCertificate> raised = result.Pagodas;
    raised[0].Weights[raised[0].EndCell] += 1000;
    const auto broken = ProofCheck::Problem(board, raised);
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("raises the weight"), std::string::npos) << *broken;

    // A winnable board has no proof at all; a board with fewer than two pieces needs none.
    EXPECT_TRUE(ProofCheck::Problem(GridGraphConverter::FromPicture("o o ."), {}).has_value());
    EXPECT_FALSE(ProofCheck::Problem(GridGraphConverter::FromPicture("o . ."), {}).has_value());
    // Health above one: the position class does not apply, and no weighting covers it.
    EXPECT_TRUE(ProofCheck::Problem(GridGraphConverter::FromPicture("o 2 . ."), {}).has_value());
}

} // namespace
} // namespace quorbel::solver
