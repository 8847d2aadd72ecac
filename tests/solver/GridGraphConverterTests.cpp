// The bridge between board assets and the solver: cell mapping and recorded solutions.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/BoardPicture.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"

namespace quorbel::solver {
namespace {

// Parses the picture, then gives every node a scale of 1.5 and a Tag mark. With all cells tagged
// beforehand, the recording test can tell a mark that ToRecordChess set from one merely carried
// over from the input graph.
GridGraph GraphOf(const char* picture) {
    GridGraph graph = BoardPicture::Parse(picture);
    for (GridNode& node : graph.gridNodes) {
        node.Scale = 1.5f;
        node.Tip = TipType::Tag;  // stale marks must not survive into the recording
    }
    return graph;
}

// The converter must carry cells over index by index, because a jump names its cells by index and
// the recorder applies those indices to the original graph. After two nodes trade places the size
// must still come out as 2 columns by 3 rows.
TEST(GridGraphConverter, KeepsCellOrderKindsAndHealth) {
    GridGraph graph = GraphOf("o x\n3 #\n. .");
    std::swap(graph.gridNodes[0], graph.gridNodes[3]);  // any order, as the asset allows
    const SolverBoard board = GridGraphConverter::ToSolverBoard(graph);
    EXPECT_EQ(board.Columns, 2);
    EXPECT_EQ(board.Rows, 3);
    // Fatal on a mismatch, since the loop uses one index for both lists and would read past the
    // end of the shorter one.
    ASSERT_EQ(board.Cells.size(), graph.gridNodes.size());
    for (std::size_t i = 0; i < board.Cells.size(); ++i) {
        EXPECT_EQ(board.Cells[i].X, graph.gridNodes[i].Position.X);
        EXPECT_EQ(board.Cells[i].Y, graph.gridNodes[i].Position.Y);
        // The two enums are separate types compared by number, so their enumerators must keep
        // matching values; reordering one alone fails here.
        EXPECT_EQ(static_cast<int>(board.Cells[i].Kind), static_cast<int>(graph.gridNodes[i].Status));
        EXPECT_EQ(board.Cells[i].Health, graph.gridNodes[i].Health);
    }
}

// The row allows just one line of play. Cell 0 jumps over cell 1 into cell 2, taking its health
// from 2 to 1, then jumps back over it into cell 0 and removes it. That gives two snapshots, with
// two pieces in the first and one in the second.
TEST(GridGraphConverter, RecordsTheBoardAfterEveryJumpWithTheLandedPieceTagged) {
    const GridGraph graph = GraphOf("o 2 . x");
    const SolveResult result = Solver(GridGraphConverter::ToSolverBoard(graph)).Solve();
    // Without a win there would be no jumps to record, and the snapshot checks further down would
    // have nothing to index.
    ASSERT_EQ(result.Outcome, SolveOutcome::Solvable);
    const RecordChess record = GridGraphConverter::ToRecordChess(graph, result.Jumps);
    ASSERT_EQ(record.recordPoints.size(), result.Jumps.size());  // one hint per jump

    // Holds the piece count of the previous snapshot, starting from the two pieces in the picture;
    // here it runs 2, 2, 1.
    int pieces = 2;
    for (std::size_t step = 0; step < record.recordPoints.size(); ++step) {
        const auto& cells = record.recordPoints[step].gridNodes;
        ASSERT_EQ(cells.size(), graph.gridNodes.size());
        int busy = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_TRUE(cells[i].Position == graph.gridNodes[i].Position);
            // A jump's To is an index into the cell list, so this comparison relies on each
            // snapshot keeping the graph's cell order.
            const bool landed = static_cast<int>(i) == result.Jumps[step].To;
            // Exactly the landing cell is tagged in each snapshot, so the tag from the previous
            // jump has to be cleared as well as the ones GraphOf put on.
            EXPECT_EQ(cells[i].Tip, landed ? TipType::Tag : TipType::Normal);
            if (landed) {
                EXPECT_EQ(cells[i].Status, GridStatus::Busy);
            }
            busy += cells[i].Status == GridStatus::Busy ? 1 : 0;
            // Compares both ways: an obstacle may neither vanish nor appear during play.
            EXPECT_EQ(cells[i].Status == GridStatus::Obstacle, graph.gridNodes[i].Status == GridStatus::Obstacle);
        }
        // Equality is allowed because a jump over a piece with health to spare weakens it without
        // removing it, as the first jump does here.
        EXPECT_LE(busy, pieces);
        pieces = busy;
    }
    EXPECT_EQ(pieces, 1);
    // The piece of health 2 was jumped over twice: its first snapshot shows it weakened.
    const auto& first = record.recordPoints[0].gridNodes;
    // Over is cell 1, which still holds its piece after the first jump, with health 2 - 1 = 1.
    EXPECT_EQ(first[result.Jumps[0].Over].Status, GridStatus::Busy);
    EXPECT_EQ(first[result.Jumps[0].Over].Health, 1);
}

// ToRecordChess checks the jumps it is given instead of trusting the caller. EXPECT_THROW also
// accepts types derived from std::logic_error, such as std::out_of_range.
TEST(GridGraphConverter, RefusesToRecordAJumpTheRulesForbid) {
    const GridGraph graph = GraphOf("o . .");
    // Cell 1 is empty, so the piece in cell 0 has nothing to jump over.
    EXPECT_THROW(GridGraphConverter::ToRecordChess(graph, {SolverJump{0, 1, 2}}), std::logic_error);
    // The board has cells 0 to 2, so a landing index of 7 must end in an exception, not in a read
    // outside the list.
    EXPECT_THROW(GridGraphConverter::ToRecordChess(graph, {SolverJump{0, 1, 7}}), std::logic_error);
}

}  // namespace
}  // namespace quorbel::solver
