// Random legal play on generated boards, through the event bus and the frame loop: the piece
// count always matches the board, and undoing every jump restores the board exactly.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "GeneratedBoards.h"
#include "board/OperateCommandMgr.h"
#include "tests/support/LevelRunFixture.h"

namespace {

// Plays random moves on 24 generated boards, up to 40 steps each, then undoes everything and
// compares the board text with the text taken right after loading. One seeded generator supplies
// the boards, the rolls and the picks in turn, so a run repeats exactly with the same standard
// library, and adding or removing a single draw changes all the play after it. Moves go in as
// presses on cells, and the engine must run until Busy clears before the piece count is compared.
class LevelRunPropertyTest : public LevelRunFixture {
protected:
    // The list must not be empty: size() - 1 would wrap round to the largest size_t and the index
    // would run past the end. Callers test for that first.
    GridNode* Pick(std::mt19937& random, const std::vector<GridNode*>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    // Sorted by X, then Y, so that a random index picks the same piece whatever order the
    // dictionary is walked in.
    std::vector<GridNode*> Pieces() {
        std::vector<GridNode*> pieces;
        for (const auto& [position, node] : run->GridNodeDict()) {
            if (node->Status == GridStatus::Busy) pieces.push_back(node);
        }
        std::sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) {
            return std::tie(a->Position.X, a->Position.Y) < std::tie(b->Position.X, b->Position.Y);
        });
        return pieces;
    }
};

TEST_F(LevelRunPropertyTest, RandomPlayKeepsTheCountAndUndoingEverythingRestoresTheBoard) {
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> roll(0, 99);
    int jumps = 0;
    for (int board = 0; board < 24; ++board) {
        const GridGraph graph = RandomBoard(random);
        Load(graph);
        const std::string start = BoardText(*run);
        const std::uint32_t startCount = run->RemainingCount();
        ASSERT_EQ(startCount, BusyCount());

        for (int step = 0; step < 40; ++step) {
            const int r = roll(random);
            // With a landing cell on offer, a roll of 0 to 54 jumps, 55 to 64 undoes and the rest
            // presses a piece. Without one, 0 to 64 undoes if there is a jump to take back. A roll
            // of 60 with nothing to undo falls through to the press.
            if (run->BeforeNode() != nullptr && !run->CanArriveNodes().empty() && r < 55) {
                const GridNode* landing = Pick(random, run->CanArriveNodes());
                Press(landing->Position.X, landing->Position.Y);
                ASSERT_TRUE(run->Busy);
                // A press on any piece while the effects play changes nothing.
                const std::string during = BoardText(*run);
                if (const auto pieces = Pieces(); !pieces.empty() && r < 20) {
                    const GridNode* other = Pick(random, pieces);
                    Press(other->Position.X, other->Position.Y);
                    ASSERT_EQ(BoardText(*run), during);
                }
                ASSERT_TRUE(engine.RunUntil([this] { return !run->Busy; }, 120));
                ++jumps;
                ASSERT_EQ(run->RemainingCount(), BusyCount()) << "board " << board << " step " << step;
            } else if (r < 65 && run->GetOperateCommandMgr().ValidOperateCount() > 0) {
                run->Undo();
                ASSERT_EQ(run->RemainingCount(), BusyCount());
            } else if (const auto pieces = Pieces(); !pieces.empty()) {
                const GridNode* piece = Pick(random, pieces);
                Press(piece->Position.X, piece->Position.Y); // select, move or cancel the selection
            }
        }
        // An undo drops a selection; with nothing to undo, pressing the piece again does.
        if (run->GetOperateCommandMgr().ValidOperateCount() == 0 && run->BeforeNode() != nullptr) {
            // The undo loop below would not run in this case, so a selection left standing would
            // fail the check that every handler is back in Waitting.
            Press(run->BeforeNode()->Position.X, run->BeforeNode()->Position.Y);
        }
        while (run->GetOperateCommandMgr().ValidOperateCount() > 0) run->Undo();
        ASSERT_EQ(BoardText(*run), start) << "board " << board;
        ASSERT_EQ(run->RemainingCount(), startCount);
        for (const GridNode& node : run->GridNodes()) {
            ASSERT_EQ(node.Handler->Behaviour(), RunNodeHandler::RunNodeBehaviour::Waitting) << node.ToString();
        }
        // The asset itself was only read.
        for (std::size_t i = 0; i < graph.gridNodes.size(); ++i) {
            ASSERT_EQ(graph.gridNodes[i].Status, run->GridNodes()[i].Status);
        }
    }
    // Guards against a run that passes because hardly anything moved: 24 boards of 40 steps give
    // 960 chances to jump.
    EXPECT_GT(jumps, 50) << "the generated play should exercise many jumps";
}

} // namespace
