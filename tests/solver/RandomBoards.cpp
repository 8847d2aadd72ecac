// Seeded random board placement for the solver tests.
// SPDX-License-Identifier: MIT
#include "tests/solver/RandomBoards.h"

#include <algorithm>
#include <random>
#include <vector>

namespace quorbel::solver::testing {

// Builds a board from one seeded shuffle of its cell indices. A single cursor walks the shuffled
// order, dealing pieces first, then obstacles, then hidden cells, so no cell gets two roles. When
// the cells run out, the later kinds come up short. What the cursor never reaches stays empty.
SolverBoard MakeRandomBoard(const RandomBoardShape& shape, std::uint32_t seed) {
    std::mt19937 random(seed);
    const int total = shape.Columns * shape.Rows;
    std::vector<int> order(total);
    for (int i = 0; i < total; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);

    std::vector<SolverCell> cells(total);
    std::vector<bool> missing(total, false);
    // Indices run down each column in turn: with 4 rows, index 6 is X 1, Y 2.
    for (int i = 0; i < total; ++i) cells[i] = SolverCell{i / shape.Rows, i % shape.Rows, CellKind::Empty, 1};
    int next = 0;
    std::uniform_int_distribution<int> health(1, std::max(1, shape.MaxHealth));
    for (int i = 0; i < shape.Pieces && next < total; ++i) {
        cells[order[next]].Kind = CellKind::Piece;
        cells[order[next++]].Health = health(random);
    }
    for (int i = 0; i < shape.Obstacles && next < total; ++i) cells[order[next++]].Kind = CellKind::Obstacle;
    for (int i = 0; i < shape.Hidden && next < total; ++i) {
        cells[order[next]].Kind = CellKind::Hide;
        // Odd turns go missing, so 3 hidden cells leave out one and 1 leaves out none.
        missing[order[next++]] = (i % 2) == 1;
    }

    SolverBoard board;
    board.Columns = shape.Columns;
    board.Rows = shape.Rows;
    for (int i = 0; i < total; ++i) {
        if (!missing[i]) board.Cells.push_back(cells[i]);
    }
    return board;
}

}  // namespace quorbel::solver::testing
