// Board pictures: what a picture reads as, printing cells back, and refusing bad text or boards
// a picture cannot show.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/BoardPicture.h"
#include "board/BoardPictureError.h"

namespace {

// The top line of the picture is y = rows - 1, here 2, and the bottom line is y = 0. Cells are
// listed by x and then by rising y, so the first column reads ".", "3", "o". Positions marked "-"
// produce no entry, which leaves 7 cells of 9.
TEST(BoardPicture, ReadsCellsColumnByColumnWithTheTopRowAtTheLargestY) {
    const GridGraph graph = BoardPicture::Parse("o x 12\n"
                                                "3 # -\n"
                                                ". - .\n");
    EXPECT_EQ(graph.Column, 3);
    EXPECT_EQ(graph.Row, 3);
    struct Cell {
        NodePosition position;
        GridStatus status;
        std::int32_t health;
    };
    // Compared index by index, so the order is part of the expectation. Cells that are not pieces
    // read with health 1.
    const Cell expected[] = {
        {{0, 0}, GridStatus::Empty, 1},    {{0, 1}, GridStatus::Busy, 3},     {{0, 2}, GridStatus::Busy, 1},
        {{1, 1}, GridStatus::Hide, 1},     {{1, 2}, GridStatus::Obstacle, 1}, {{2, 0}, GridStatus::Empty, 1},
        {{2, 2}, GridStatus::Busy, 12},
    };
    // Fatal, since the loop indexes the expected table by the board's own cell count.
    ASSERT_EQ(graph.gridNodes.size(), std::size(expected));
    for (std::size_t i = 0; i < graph.gridNodes.size(); ++i) {
        const GridNode& node = graph.gridNodes[i];
        EXPECT_EQ(node.Position, expected[i].position) << i;
        EXPECT_EQ(node.Status, expected[i].status) << node.ToString();
        EXPECT_EQ(node.Health, expected[i].health) << node.ToString();
        EXPECT_EQ(node.Tip, TipType::Normal);
    }
}

// The pictures are already in printed form, with single blanks and a line break after every row,
// so the output must match them exactly. 2147483647 is the largest health a 32-bit signed integer
// holds.
TEST(BoardPicture, PrintingWhatWasReadGivesThePictureBack) {
    const char* const pictures[] = {
        "o\n",
        ". o o .\n",
        "o\n.\nx\n",
        "- - o - -\n- x . 2 -\n# # . 9 o\n",
        "o 2 . x\n- # . .\n",
        "- -\n- o\n",          // the picture keeps the board's size even where it has no cells
        "17 . 2147483647\n",   // healths beyond one digit
        "# # o o o # #\n# # o o o # #\no o o o o o o\no o o . o o o\no o o o o o o\n# # o o o # #\n# # o o o # #\n",
    };
    for (const char* picture : pictures) {
        const GridGraph graph = BoardPicture::Parse(picture);
        EXPECT_EQ(BoardPicture::Print(graph), picture);
        // Cells in any order print the same.
        GridGraph reversed = graph;
        // Reverses a copy, so the result must come from the cells' positions rather than their
        // order in the list.
        std::reverse(reversed.gridNodes.begin(), reversed.gridNodes.end());
        EXPECT_EQ(BoardPicture::Print(reversed), picture);
    }
}

// Tabs, runs of blanks, a carriage return and blank lines all vanish: the first filled line
// becomes "o . 2" and the second "x - o".
TEST(BoardPicture, BlankLinesAndExtraBlanksAreLayoutOnly) {
    EXPECT_EQ(BoardPicture::Print(BoardPicture::Parse("\n  o\t.   2 \r\n\n x - o\n\n")), "o . 2\nx - o\n");
}

TEST(BoardPicture, RefusesBadTextNamingLineAndColumn) {
    struct Case {
        const char* picture;
        int line;
        int column;
        const char* reason;
    };
    const Case cases[] = {
        {"", 0, 0, "no rows"},
        {" \n\t\n", 0, 0, "no rows"},
        {"o o\no", 2, 0, "1 cells, expected 2 as in the first row"},
        {"\no o\no o o", 3, 5, "3 cells, expected 2 as in the first row"},
        {"o ?", 1, 3, "unknown cell \"?\""},
        {"o .\n. O", 2, 3, "unknown cell \"O\""},
        {"o 0", 1, 3, "unknown cell \"0\""},
        {"o 1", 1, 3, "unknown cell \"1\" (a piece of health 1 is \"o\")"},
        {"o 2a", 1, 4, "unknown cell \"2a\""},
        {". oo.", 1, 4, "unknown cell \"oo.\" (cells are separated by blanks)"},
        {"o 99999999999", 1, 3, "health 99999999999 is too large"},
    };
    for (const Case& c : cases) {
        try {
            BoardPicture::Parse(c.picture);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted \"" << c.picture << "\"";
        } catch (const BoardPictureError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_EQ(e.Reason(), c.reason) << e.what();
        }
    }
    try {
        // Caught through the standard base type, so a caller can handle the error without knowing
        // the picture's own type. The message joins the place and the reason that the cases above
        // check separately.
        BoardPicture::Parse("o o\no ?");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "board picture line 2, column 3: unknown cell \"?\"");
    }
}

TEST(BoardPicture, RefusesToPrintWhatAPictureCannotShow) {
    struct Case {
        const char* name;
        NodePosition position;
        GridStatus status;
        std::int32_t health;
        const char* message;
    };
    // The messages are matched as parts of the full text, so some cases give just the telling
    // words.
    const Case cases[] = {
        {"OutsideRight", {2, 0}, GridStatus::Empty, 1, "the cell at [2, 0] lies outside the 2 x 1 board"},
        {"BelowTheBoard", {0, -1}, GridStatus::Empty, 1, "lies outside"},
        {"SamePosition", {1, 0}, GridStatus::Empty, 1, "two cells at [1, 0]"},
        {"SpentPiece", {0, 0}, GridStatus::Busy, 0, "the piece at [0, 0] has health 0"},
        {"UnknownStatus", {0, 0}, static_cast<GridStatus>(7), 1, "has status 7"},
    };
    for (const Case& c : cases) {
        // A 2 x 1 board with its single cell at (1, 0). Position (0, 0) is free, so a cell added
        // there can be refused only for its health or status, while one added at (1, 0) is a
        // duplicate.
        GridGraph graph = BoardPicture::Parse("- o");
        GridNode node;
        node.Position = c.position;
        node.Status = c.status;
        node.Health = c.health;
        graph.gridNodes.push_back(node);
        try {
            BoardPicture::Print(graph);
            ADD_FAILURE() << c.name << " printed";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

} // namespace
