// Board pictures and the compiled geometry: reading, writing and refusing bad boards.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "solver/BoardGeometry.h"
#include "solver/GridGraphConverter.h"
#include "solver/SolverBoardError.h"

namespace quorbel::solver {
namespace {

// Checks how text pictures become boards and how boards become the solver's packed geometry.
// Pictures are parsed into cell lists and written back, and malformed ones must raise an error
// that names the place. Hand-built boards then go to the BoardGeometry constructor, which must
// reject each with the offending cell and field. Last, accepted boards show how many planes the
// pieces' health takes and that the start state keeps its total.
TEST(SolverBoard, ReadsAPictureColumnByColumnWithTheTopRowLast) {
    const SolverBoard board = GridGraphConverter::FromPicture("o x\n3 #\n. -");
    EXPECT_EQ(board.Columns, 2);
    EXPECT_EQ(board.Rows, 3);
    // The "-" at (1, 0) yields no cell at all, while "#" yields a Hide cell, so the 2 x 3 picture
    // gives five cells.
    const std::vector<SolverCell> expected{
        {0, 0, CellKind::Empty, 1}, {0, 1, CellKind::Piece, 3}, {0, 2, CellKind::Piece, 1},
        {1, 1, CellKind::Hide, 1},  {1, 2, CellKind::Obstacle, 1}};
    EXPECT_EQ(board.Cells, expected);
    EXPECT_EQ(GridGraphConverter::ToPicture(board), "o x\n3 #\n. -\n");
    EXPECT_EQ(board.CountPieces(), 2);
}

TEST(SolverBoard, RefusesBadPicturesNamingWhere) {
    struct Case {
        const char* picture;
        const char* message;
    };
    // Columns count characters from 1, separators included: in "o ?" the second cell is column 3.
    const Case cases[] = {
        {"", "no rows"},
        {"o o\no", "line 2: 1 cells, expected 2"},
        {"o ?", "line 1, column 3: unknown cell \"?\""},
        {"o 0", "line 1, column 3: unknown cell \"0\""},
    };
    for (const Case& c : cases) {
        try {
            GridGraphConverter::FromPicture(c.picture);
            ADD_FAILURE() << "accepted " << c.picture;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(BoardGeometry, RefusesBoardsItCannotRepresent) {
    SolverBoard twice;
    twice.Cells = {{0, 0, CellKind::Piece, 1}, {0, 0, CellKind::Empty, 1}};
    SolverBoard weak;
    weak.Cells = {{2, 3, CellKind::Piece, 0}};
    SolverBoard strong;
    strong.Cells = {{0, 0, CellKind::Empty, 1}, {1, 0, CellKind::Piece, 17}};
    SolverBoard large;
    // 65 distinct positions, one over the limit, in nine columns so that no duplicate is reported
    // instead.
    for (int i = 0; i < 65; ++i) large.Cells.push_back({i % 9, i / 9, CellKind::Empty, 1});
    // The two ends of the 32-bit range: a step past one must not wrap round onto the other.
    SolverBoard edges;
    edges.Cells = {{INT32_MAX, 0, CellKind::Piece, 1},
                   {INT32_MIN, 0, CellKind::Piece, 1},
                   {INT32_MIN + 1, 0, CellKind::Empty, 1}};
    SolverBoard apart;
    apart.Cells = {{0, 0, CellKind::Piece, 1}, {0, 1, CellKind::Piece, 1},
                   {0, static_cast<int>(BoardGeometry::kMaxSpan), CellKind::Empty, 1}};
    // Hidden cells count too: every cell's index must fit the jump lines' index field.
    SolverBoard crowded = GridGraphConverter::FromPicture("o o .");
    // Filling starts at row 1, clear of the picture's row 0, and stops one cell past the limit.
    // The 256 columns keep the spread far below kMaxSpan, so the cell count is what gets refused.
    for (int i = 0; crowded.Cells.size() <= static_cast<std::size_t>(BoardGeometry::kMaxCells); ++i) {
        crowded.Cells.push_back({i % 256, 1 + i / 256, CellKind::Hide, 1});
    }

    struct Case {
        const SolverBoard* board;
        // -1 with an empty field marks an error of the whole board rather than of one cell.
        int cell;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {&twice, 1, "Position", "[0, 0]: two cells share this position"},
        {&weak, 0, "Health", "[2, 3]: health 0 is out of range (1 to 16)"},
        {&strong, 1, "Health", "health 17 is out of range"},
        {&large, -1, "", "more than 64 cells"},
        {&edges, -1, "",
         "cells spread over 4294967296 columns (X from -2147483648 to 2147483647); the solver "
         "handles at most 32768"},
        {&apart, -1, "", "cells spread over 32769 rows (Y from 0 to 32768)"},
        {&crowded, -1, "",
         "board has 32769 cells (hidden cells and obstacles included); the solver handles at "
         "most 32768"},
    };
    for (const Case& c : cases) {
        try {
            BoardGeometry geometry(*c.board);
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const SolverBoardError& e) {
            EXPECT_EQ(e.CellIndex(), c.cell);
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(BoardGeometry, PacksHealthIntoAsFewPlanesAsNeeded) {
    struct Case {
        const char* picture;
        int planes;
    };
    // The counts match the bits needed for the highest health minus one: 4 gives 3, binary 11, so
    // two planes; 5 gives 4, binary 100, so three.
    const Case cases[] = {{"o o .", 0}, {"o 2 .", 1}, {"3 4 .", 2}, {"o 5 .", 3}, {"9 o .", 4}};
    for (const Case& c : cases) {
        const BoardGeometry geometry(GridGraphConverter::FromPicture(c.picture));
        EXPECT_EQ(geometry.Planes(), c.planes) << c.picture;
        const PackedState& start = geometry.StartState();
        // In a one-row picture cells 0 and 1 are the two pieces. The empty third cell also carries
        // health 1 but must not count: "o 5 ." totals 6.
        EXPECT_EQ(start.TotalHealth(c.planes), GridGraphConverter::FromPicture(c.picture).Cells[0].Health +
                                                   GridGraphConverter::FromPicture(c.picture).Cells[1].Health);
    }
}

}  // namespace
}  // namespace quorbel::solver
