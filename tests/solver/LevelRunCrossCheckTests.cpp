// The solver's jumps against the level run itself: on generated boards, pressing each piece
// marks exactly the landing cells the solver lists, in its order, and after each jump played
// through presses and the frame loop both hold the same board and agree on the win.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"
#include "tests/solver/RandomBoards.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"

namespace quorbel::solver {
namespace {

// Plays each generated board twice in step: in the solver as a PackedState, and in a
// LevelRunManager driven by queued presses and engine steps. The fixture owns the engine, the
// manager and a win counter fed by the manager's hook. At every position the test presses all
// pieces to collect the marked landings, compares them with the solver's list, then plays one
// randomly picked jump on both sides. The run's nodes are converted back to a solver state, so
// that both boards can be compared directly.
GridGraph GraphOf(const SolverBoard& board) { return GridGraphConverter::ToGridGraph(board); }

// gtest builds a new fixture for each test, so the engine exists before SetUp creates objects and
// is destroyed only after TearDown.
class LevelRunCrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("LevelRunManager");
        run = root->AddComponent<LevelRunManager>();
        run->GridParent = engine::GameObject::Create("GridParent", root);
        run->CellTemplate = CellTemplate::Make(nullptr);
        run->WinHook.Add([this] { ++wins; });
    }
    void TearDown() override {
        engine.Step();
    }

    void Press(const GridNode& node) {
        ASSERT_NE(node.GridNodeGO, nullptr);
        // The press is only queued here; the step that follows lets the run react before the
        // caller looks at it.
        engine.GetInput().QueuePressObject(&node.GridNodeGO->gameObject());
        engine.Step();
    }

    // The run's cells as a solver board, in the asset's order.
    SolverBoard RunBoard(const GridGraph& graph) const {
        GridGraph now = graph;
        // Nodes are matched by index, so the run must keep the order of the loaded graph.
        for (std::size_t i = 0; i < now.gridNodes.size(); ++i) now.gridNodes[i] = run->GridNodes()[i].Copy();
        return GridGraphConverter::ToSolverBoard(now);
    }

    engine::Engine engine;
    LevelRunManager* run = nullptr;
    int wins = 0;
};

TEST_F(LevelRunCrossCheck, SameJumpsSameOrderSameBoardsOnGeneratedBoards) {
    const testing::RandomBoardShape shapes[] = {{4, 4, 6, 1, 1, 2}, {5, 5, 10, 3, 2, 3}, {7, 7, 20, 4, 4, 2}};
    std::mt19937 random(7);
    int jumpsChecked = 0;
    for (const auto& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            const SolverBoard board = testing::MakeRandomBoard(shape, seed);
            const GridGraph graph = GraphOf(board);
            Solver solver(board);
            PackedState state = solver.Geometry().StartState();
            run->LoadGridGraph(graph);
            engine.Step();
            // One run serves all boards, so wins counted on the previous board must be cleared
            // before this one is played.
            wins = 0;
            for (int step = 0; step < 12; ++step) {
                // Press every piece in cell order and collect the cells it marks.
                std::vector<SolverJump> marked;
                const GridNode* selected = nullptr;
                // The index doubles as the jump's From cell, so scanning upwards yields the marks
                // in the order in which the solver lists its jumps.
                for (int i = 0; i < static_cast<int>(run->GridNodes().size()); ++i) {
                    const GridNode& node = run->GridNodes()[i];
                    if (node.Status != GridStatus::Busy) continue;
                    Press(node);
                    ASSERT_EQ(run->BeforeNode(), &node);
                    selected = &node;
                    for (const GridNode* landing : run->CanArriveNodes()) {
                        // Subtracting pointers gives the cell index, which requires the landing
                        // nodes to point into the run's own node array.
                        const int to = static_cast<int>(landing - run->GridNodes().data());
                        const GridNode* over = LevelRunManager::GetMiddleNode(node, *landing, run->GridNodeDict());
                        ASSERT_NE(over, nullptr);
                        marked.push_back({i, static_cast<int>(over - run->GridNodes().data()), to});
                    }
                }
                const std::vector<SolverJump> expected = solver.LegalJumps(state);
                // Vector equality also compares the order, not just the set of jumps.
                ASSERT_EQ(marked, expected) << GridGraphConverter::ToPicture(board);
                if (expected.empty()) break;

                std::uint16_t codes[MoveGenerator::kMaxJumps];
                const int count = solver.Moves().Generate(state, codes);
                // The same index is used in `expected` and in `codes`, so both lists must hold the
                // same jumps in the same order.
                const int pick = std::uniform_int_distribution<int>(0, count - 1)(random);
                const SolverJump& jump = expected[pick];
                const bool removed = solver.Moves().Apply(state, codes[pick]);
                const bool solverWin = removed && state.Pieces() == 1;

                const GridNode& from = run->GridNodes()[jump.From];
                // The scan leaves its last piece selected; a press is needed only if another piece
                // is to jump.
                if (selected != &from) Press(from);
                Press(run->GridNodes()[jump.To]);
                ASSERT_TRUE(engine.RunUntil([this] { return !run->Busy; }, 120));
                engine.RunFrames(20);
                ++jumpsChecked;
                ASSERT_EQ(solver.Geometry().StateOf(RunBoard(graph)), state) << GridGraphConverter::ToPicture(board);
                // The counter starts at 0 for each board and play stops at a win, so this catches
                // a win reported too early as well as one not reported.
                ASSERT_EQ(wins > 0, solverWin) << GridGraphConverter::ToPicture(board);
                if (solverWin) break;
            }
        }
    }
    // 3 shapes, 10 seeds and up to 12 jumps allow 360 at most; more than 100 must really have been
    // compared.
    EXPECT_GT(jumpsChecked, 100);
}

}  // namespace
}  // namespace quorbel::solver
