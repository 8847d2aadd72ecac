// Checks a printed proof that a board can never be won, from the board and the proof alone.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/PagodaCertificate.h"
#include "solver/SolverBoard.h"

namespace quorbel::solver {

// Runs no search and shares no code with the solver's: it walks the board's jump lines itself.
// A board is proven unwinnable when it has fewer than two pieces, or when every cell the last
// piece could land on is ruled out: no jump over a piece lands there; or a pagoda weighting for
// that cell holds (see PagodaCertificate) and every position after a first jump weighs less
// than the cell's end value; or the position class applies (every piece has health 1 and no
// line passes over an obstacle) and one piece on that cell has another class than the start.
class ProofCheck {
public:
    // Nothing when the proof holds; otherwise what fails, naming the cell.
    static std::optional<std::string> Problem(const SolverBoard& board, const std::vector<PagodaCertificate>& pagodas);

    // The position class of the board's start when it applies: the four parities of the piece
    // counts on (x + y) mod 3 and (x - y) mod 3 as a number 0..15; nothing when it does not.
    static std::optional<int> StartClass(const SolverBoard& board);
    // The class of one piece on cell `cell`.
    static int ClassOf(const SolverBoard& board, int cell);
};

} // namespace quorbel::solver
