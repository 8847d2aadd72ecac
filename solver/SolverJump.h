// One jump of a solution, by the board indices of its three cells.
// SPDX-License-Identifier: MIT
#pragma once

namespace quorbel::solver {

// Indices into SolverBoard::Cells (the board's own cell order).
struct SolverJump {
    int From = -1;  // the jumping piece
    int Over = -1;  // the piece or obstacle jumped over
    int To = -1;    // the landing cell

    friend bool operator==(const SolverJump&, const SolverJump&) = default;
};

}  // namespace quorbel::solver
