// The jump rules on plain cells: the same landings and boards as the level run on generated
// boards, exact undo, checked jumps, and recorded steps decoded back into their jumps.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "GeneratedBoards.h"
#include "tests/support/LevelRunFixture.h"
#include "board/BoardPicture.h"
#include "board/JumpRules.h"

namespace {

// Goes through Copy, which drops the run-time links, so the plain cells share no handler or object
// with the level run. The order is kept, and ExpectSameCells relies on that.
std::vector<GridNode> CopiesOf(const std::vector<GridNode>& cells) {
    std::vector<GridNode> copies;
    for (const GridNode& cell : cells) copies.push_back(cell.Copy());
    return copies;
}

// Every field the rules could touch, cell by cell.
void ExpectSameCells(const std::vector<GridNode>& actual, const std::vector<GridNode>& expected, const std::string& where) {
    // A size mismatch leaves this helper before the loop can index past the end. It returns only
    // from here, so the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Position, expected[i].Position) << where;
        EXPECT_EQ(actual[i].Status, expected[i].Status) << where << " " << expected[i].ToString();
        EXPECT_EQ(actual[i].Health, expected[i].Health) << where << " " << expected[i].ToString();
        EXPECT_EQ(actual[i].Tip, expected[i].Tip) << where << " " << expected[i].ToString();
        EXPECT_EQ(actual[i].Scale, expected[i].Scale) << where << " " << expected[i].ToString();
    }
}

// The two sides of a comparison point into different cell vectors, so positions are compared
// instead of pointers. Order is kept, so the landings must also come in the same order.
std::vector<NodePosition> PositionsOf(const std::vector<GridNode*>& cells) {
    std::vector<NodePosition> positions;
    for (const GridNode* cell : cells) positions.push_back(cell->Position);
    return positions;
}

class JumpRulesTest : public LevelRunFixture {};

// Each board is played twice in step, once by the level run through presses and once by JumpRules
// on plain cells. After every jump or undo the two boards must print the same, and at the end the
// plain board is wound back to its start.
TEST_F(JumpRulesTest, PlainCellsFollowTheLevelRunOnGeneratedBoards) {
    // The fixed seed repeats the same play on each run. The standard does not fix how the
    // distributions map the engine's numbers, so another standard library may play other jumps.
    std::mt19937 random(20240917u);
    std::uniform_int_distribution<int> roll(0, 99);
    int jumps = 0;
    int undos = 0;
    for (int board = 0; board < 16; ++board) {
        const GridGraph graph = RandomBoard(random);
        Load(graph);
        const std::vector<GridNode> start = CopiesOf(graph.gridNodes);
        std::vector<GridNode> cells = CopiesOf(graph.gridNodes);
        // Apply and Undo change the cells through this map, so the vector must not grow or shrink
        // while the map is in use.
        const JumpRules::CellMap map = JumpRules::MapOf(cells);
        std::vector<JumpUndo> made;

        for (int step = 0; step < 30; ++step) {
            const std::string where = "board " + std::to_string(board) + " step " + std::to_string(step) + "\n" +
                                      BoardPicture::Print(graph.gridNodes, graph.Column, graph.Row);
            // With a jump to take back, rolls 0 to 24 out of 0 to 99 undo it, about one step in
            // four. With none, the test stops before rolling.
            if (!made.empty() && roll(random) < 25) {
                run->Undo();
                // Jumps must be undone newest first, since each undo record fits only the board
                // its own jump left behind.
                JumpRules::Undo(map, made.back());
                made.pop_back();
                ++undos;
                ASSERT_EQ(BoardText(*run), BoardPicture::Print(cells, graph.Column, graph.Row)) << where;
                continue;
            }
            std::vector<const GridNode*> pieces;
            for (const GridNode& cell : cells) {
                if (cell.Status == GridStatus::Busy) pieces.push_back(&cell);
            }
            // This also protects the pick below: with no pieces, size() - 1 would wrap round to a
            // huge index.
            if (pieces.empty()) break;
            const GridNode& piece = *pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
            // Selecting the piece makes the level run offer its landings, which the next check
            // compares with those of JumpRules.
            Press(piece.Position.X, piece.Position.Y);
            const std::vector<GridNode*> landings = JumpRules::Landings(piece, map);
            ASSERT_EQ(PositionsOf(landings), CanArrivePositions()) << where << "landings of " << piece.ToString();
            if (landings.empty()) {
                Press(piece.Position.X, piece.Position.Y); // drop the selection
                continue;
            }
            const GridNode& landing = *landings[std::uniform_int_distribution<std::size_t>(0, landings.size() - 1)(random)];
            // The jump stores positions, not cells. That matters because piece and landing refer
            // to live cells whose contents change once the jump is applied.
            const BoardJump jump{piece.Position, JumpRules::Middle(piece, landing, map)->Position, landing.Position};

            // Serves two checks: the undo must restore this board, and the recorded step is later
            // decoded against it.
            std::vector<GridNode> before = CopiesOf(cells);
            const JumpUndo undo = JumpRules::Apply(map, jump);
            EXPECT_EQ(undo.Jump, jump);
            JumpRules::Undo(map, undo);
            ExpectSameCells(cells, before, where + "undoing " + jump.ToString());
            // The jump was applied and undone above as a trial, so this second Apply is the one
            // that counts and keeps the plain board level with the run.
            made.push_back(JumpRules::Apply(map, jump));

            PressAndSettle(jump.To.X, jump.To.Y);
            ++jumps;
            ASSERT_EQ(BoardText(*run), BoardPicture::Print(cells, graph.Column, graph.Row)) << where << jump.ToString();
            // Jumping over an obstacle or a piece with health to spare leaves that cell occupied,
            // so both sides are false then.
            EXPECT_EQ(made.back().PieceRemoved, run->GridNodeDict().at(jump.Over)->Status == GridStatus::Empty);

            // The step is recorded from the board after the jump but decoded from the one before
            // it, so the decoder has to work out the move from the difference.
            const RecordPoint recorded = JumpRules::RecordStep(cells, jump);
            EXPECT_EQ(JumpRules::DecodeStep(JumpRules::MapOf(before), recorded), jump) << where;
        }
        while (!made.empty()) {
            JumpRules::Undo(map, made.back());
            made.pop_back();
        }
        // The printed text was compared along the way; this also checks fields such as Tip and
        // Scale.
        ExpectSameCells(cells, start, "board " + std::to_string(board) + " after undoing every jump");
    }
    // Steps that pick a piece with no landing make no jump, so without these two counts the test
    // could pass while checking next to nothing.
    EXPECT_GT(jumps, 40) << "the generated play should exercise many jumps";
    EXPECT_GT(undos, 5);
}

// The landing piece takes its own health along: in "3 o . o" the 3 ends at x 2. The piece jumped
// over loses 1, so the 2 in "o 2 . o" becomes an "o" and stays, while an obstacle is left as it
// was.
TEST(JumpRules, AJumpMovesThePieceAndWearsDownWhatItJumpsOver) {
    struct Case {
        const char* before;
        const char* after;
        bool removed;
    };
    // The piece at x 0 jumps to x 2.
    const Case cases[] = {
        {"o o . o", ". . o o", true},
        {"o 2 . o", ". o o o", false},
        {"3 o . o", ". . 3 o", true},
        {"o x . #", ". x o #", false},
    };
    for (const Case& c : cases) {
        GridGraph graph = BoardPicture::Parse(c.before);
        const JumpRules::CellMap map = JumpRules::MapOf(graph.gridNodes);
        const JumpUndo undo = JumpRules::Apply(map, {{0, 0}, {1, 0}, {2, 0}});
        // Print ends a row with a line break, which the pictures in the table leave out.
        EXPECT_EQ(BoardPicture::Print(graph), std::string(c.after) + "\n") << c.before;
        EXPECT_EQ(undo.PieceRemoved, c.removed) << c.before;
        JumpRules::Undo(map, undo);
        ExpectSameCells(graph.gridNodes, BoardPicture::Parse(c.before).gridNodes, c.before);
    }
}

// Each refusal must come before the first change to a cell, because the board is printed again
// afterwards and has to match.
TEST(JumpRules, RefusesJumpsTheRulesForbidAndLeavesTheBoardAlone) {
    struct Case {
        const char* name;
        const char* picture;
        BoardJump jump;
        // Looked for as a part of the error text, so a row may give only the words that tell its
        // reason from the others.
        const char* message;
    };
    const Case cases[] = {
        {"NoLandingCell", "o o", {{0, 0}, {1, 0}, {2, 0}}, "jump [0, 0] over [1, 0] to [2, 0]: the board has no cell at [2, 0]"},
        {"NoPiece", ". o .", {{0, 0}, {1, 0}, {2, 0}}, "the start cell holds no piece (Empty)"},
        {"OverEmpty", "o . .", {{0, 0}, {1, 0}, {2, 0}}, "holds neither a piece nor an obstacle (Empty)"},
        {"OverHidden", "o # .", {{0, 0}, {1, 0}, {2, 0}}, "holds neither a piece nor an obstacle (Hide)"},
        {"LandingBusy", "o o 2", {{0, 0}, {1, 0}, {2, 0}}, "the landing cell is not empty (Busy with health 2)"},
        {"LandingObstacle", "o o x", {{0, 0}, {1, 0}, {2, 0}}, "the landing cell is not empty (Obstacle)"},
        {"TooFar", "o o . .", {{0, 0}, {1, 0}, {3, 0}}, "not two cells away in a straight line"},
        {"Diagonal", ". . .\n. o .\no . .", {{0, 0}, {1, 1}, {2, 2}}, "not two cells away in a straight line"},
        {"NotTheCellBetween", "o o . o", {{0, 0}, {3, 0}, {2, 0}}, "the cell jumped over is not the one between"},
    };
    for (const Case& c : cases) {
        GridGraph graph = BoardPicture::Parse(c.picture);
        const std::string before = BoardPicture::Print(graph);
        try {
            JumpRules::Apply(JumpRules::MapOf(graph.gridNodes), c.jump);
            // Records the failure without leaving the test, so the board check and the remaining
            // rows still run.
            ADD_FAILURE() << c.name << " was allowed";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(BoardPicture::Print(graph), before) << c.name;
    }
    std::vector<GridNode> twice = BoardPicture::Parse("o .").gridNodes;
    // Two cells now claim the same position, and a map keyed by position cannot hold both, so
    // MapOf has to refuse.
    twice.push_back(twice.front());
    EXPECT_THROW(JumpRules::MapOf(twice), std::invalid_argument);
}

// A recorded step drawn as a picture, with the cells at `tags` marked Tag.
RecordPoint Step(const char* picture, std::vector<NodePosition> tags) {
    RecordPoint step;
    step.gridNodes = BoardPicture::Parse(picture).gridNodes;
    // A tag at a position the picture lacks is passed over silently, so a mistyped tag yields a
    // step with too few tags.
    for (GridNode& cell : step.gridNodes) {
        if (std::find(tags.begin(), tags.end(), cell.Position) != tags.end()) cell.Tip = TipType::Tag;
    }
    return step;
}

TEST(JumpRules, DecodesTheJumpAStepRecordsAmongPiecesThatCouldLandThere) {
    // Both outer pieces can land in the middle; the step shows which one did.
    GridGraph graph = BoardPicture::Parse("o 2 . o o\n. . # . .");
    // The last line of a picture is y 0, so the pieces in this two-line picture stand at y 1.
    const JumpRules::CellMap map = JumpRules::MapOf(graph.gridNodes);
    // The left piece lands and wears the 2 down to 1, so four pieces remain. In the next check the
    // right piece lands instead and removes the health 1 piece at x 3, leaving three.
    EXPECT_EQ(JumpRules::DecodeStep(map, Step(". o o o o\n. . # . .", {{2, 1}})), (BoardJump{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(JumpRules::DecodeStep(map, Step("o 2 o . .\n. . # . .", {{2, 1}})), (BoardJump{{4, 1}, {3, 1}, {2, 1}}));
    // Cell order in the step does not matter.
    RecordPoint shuffled = Step("o 2 o . .\n. . # . .", {{2, 1}});
    std::reverse(shuffled.gridNodes.begin(), shuffled.gridNodes.end());
    EXPECT_EQ(JumpRules::DecodeStep(map, shuffled), (BoardJump{{4, 1}, {3, 1}, {2, 1}}));
}

// Decoding must explain the whole board, not just the tagged cell. In WrongHealth the jump leaves
// 2 minus 1 = 1 at x 1, but the step shows that cell Empty, so the error names the cell and both
// states.
TEST(JumpRules, RefusesStepsThatDoNotFollowFromTheBoardByOneJump) {
    struct Case {
        const char* name;
        const char* step;
        std::vector<NodePosition> tags;
        const char* message;
    };
    // The board: o 2 . o
    const Case cases[] = {
        {"NoTag", ". o o o", {}, "it tags no cell as the landed piece"},
        {"TwoTags", ". o o o", {{2, 0}, {3, 0}}, "it tags two cells, [2, 0] and [3, 0]"},
        {"MissingCell", ". o o -", {{2, 0}}, "it lacks the cell at [3, 0]"},
        {"ExtraCell", ". o o o .", {{2, 0}}, "it has a cell at [4, 0], the board has none"},
        {"NothingCanLandThere", "o 2 . o", {{1, 0}}, "no piece can jump onto the tagged cell [1, 0]"},
        {"WrongHealth", ". . o o", {{2, 0}},
         "no jump onto the tagged cell [2, 0] gives it: [0, 0] over [1, 0] to [2, 0] leaves [1, 0] Busy with health 1, "
         "the step shows Empty"},
        {"AnotherCellChanged", ". o o .", {{2, 0}}, "leaves [3, 0] Busy with health 1, the step shows Empty"},
        {"TwoJumpsAtOnce", ". o . o", {{2, 0}}, "leaves [2, 0] Busy with health 1, the step shows Empty"},
    };
    // All rows share this board, so their messages count on a refused step leaving its cells
    // unchanged.
    GridGraph graph = BoardPicture::Parse("o 2 . o");
    const JumpRules::CellMap map = JumpRules::MapOf(graph.gridNodes);
    for (const Case& c : cases) {
        try {
            const BoardJump jump = JumpRules::DecodeStep(map, Step(c.step, c.tags));
            ADD_FAILURE() << c.name << " decoded as " << jump.ToString();
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    RecordPoint twice = Step(". o o o", {{2, 0}});
    // Repeats the first cell, [0, 0], so the step is wrong only by holding one position twice.
    twice.gridNodes.push_back(twice.gridNodes.front());
    EXPECT_THROW(
        {
            try {
                JumpRules::DecodeStep(map, twice);
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("it holds the cell at [0, 0] twice"), std::string::npos) << e.what();
                // Thrown on so that the surrounding EXPECT_THROW still sees the exception; the
                // inner catch is there only to check its text.
                throw;
            }
        },
        std::invalid_argument);
}

} // namespace
