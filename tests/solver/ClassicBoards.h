// Pictures of the classic solitaire boards used by the solver tests and benchmarks.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "solver/SolverBoard.h"

namespace quorbel::solver::testing {

// The English 33-hole cross with the centre empty.
inline constexpr const char* kEnglishCentre =
    "# # o o o # #\n"
    "# # o o o # #\n"
    "o o o o o o o\n"
    "o o o . o o o\n"
    "o o o o o o o\n"
    "# # o o o # #\n"
    "# # o o o # #\n";

// The French 37-hole board with the centre empty.
inline constexpr const char* kFrenchCentre =
    "# # o o o # #\n"
    "# o o o o o #\n"
    "o o o o o o o\n"
    "o o o . o o o\n"
    "o o o o o o o\n"
    "# o o o o o #\n"
    "# # o o o # #\n";

// Full boards (every cell a piece) of the classic shapes, for trying every single vacancy.
struct ClassicShape {
    const char* Name;
    const char* Picture;
};

inline const std::vector<ClassicShape>& ClassicShapes() {
    static const std::vector<ClassicShape> shapes = {
        {"English 33",
         "# # o o o # #\n# # o o o # #\no o o o o o o\no o o o o o o\no o o o o o o\n# # o o o # #\n"
         "# # o o o # #\n"},
        {"French 37",
         "# # o o o # #\n# o o o o o #\no o o o o o o\no o o o o o o\no o o o o o o\n# o o o o o #\n"
         "# # o o o # #\n"},
        {"6 x 6", "o o o o o o\no o o o o o\no o o o o o\no o o o o o\no o o o o o\no o o o o o\n"},
        {"7 x 7",
         "o o o o o o o\no o o o o o o\no o o o o o o\no o o o o o o\no o o o o o o\no o o o o o o\n"
         "o o o o o o o\n"},
        {"Wiegleb 45",
         "# # # o o o # # #\n# # # o o o # # #\n# # # o o o # # #\no o o o o o o o o\no o o o o o o o o\n"
         "o o o o o o o o o\n# # # o o o # # #\n# # # o o o # # #\n# # # o o o # # #\n"},
        {"diamond 41",
         "# # # # o # # # #\n# # # o o o # # #\n# # o o o o o # #\n# o o o o o o o #\no o o o o o o o o\n"
         "# o o o o o o o #\n# # o o o o o # #\n# # # o o o # # #\n# # # # o # # # #\n"},
    };
    return shapes;
}

// The board with every piece but the one at board index `cell` in place.
inline SolverBoard WithVacancy(const SolverBoard& full, int cell) {
    SolverBoard board = full;
    board.Cells[cell].Kind = CellKind::Empty;
    return board;
}

// Board indices of the cells that hold pieces on a full board: the possible vacancies.
inline std::vector<int> Vacancies(const SolverBoard& full) {
    std::vector<int> cells;
    for (int i = 0; i < static_cast<int>(full.Cells.size()); ++i) {
        if (full.Cells[i].Kind == CellKind::Piece) cells.push_back(i);
    }
    return cells;
}

// The board turned a quarter (t = 1), mirrored (2) or both (3), as a player might lay it out.
inline SolverBoard Turned(const SolverBoard& board, int t) {
    SolverBoard out = board;
    for (SolverCell& cell : out.Cells) {
        const int x = cell.X, y = cell.Y;
        if (t & 1) {
            cell.X = y;
            cell.Y = board.Columns - 1 - x;
        }
        if (t & 2) cell.X = ((t & 1) ? board.Rows : board.Columns) - 1 - cell.X;
    }
    if (t & 1) std::swap(out.Columns, out.Rows);
    return out;
}

}  // namespace quorbel::solver::testing
