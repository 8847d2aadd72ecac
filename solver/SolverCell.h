// One cell of a board as the solver reads it: where it is, what it holds and a piece's health.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace quorbel::solver {

// What a cell holds. Hidden cells, like positions missing from the board, are outside the board.
enum class CellKind : std::uint8_t { Empty, Piece, Obstacle, Hide };

struct SolverCell {
    int X = 0;
    int Y = 0;
    CellKind Kind = CellKind::Empty;
    int Health = 1;  // jumps over the piece that remove it; read only for pieces

    friend bool operator==(const SolverCell&, const SolverCell&) = default;
};

}  // namespace quorbel::solver
