// Plain jump rules over board cells for replaying solutions.
// SPDX-License-Identifier: MIT
#include "solver/SolutionCheck.h"

#include <cstdint>
#include <cstdlib>

namespace quorbel::solver {

namespace {

// Built by appending: g++ 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
std::string At(const SolverCell& cell) {
    std::string text;
    text.append("[").append(std::to_string(cell.X)).append(", ").append(std::to_string(cell.Y)).append("]");
    return text;
}

} // namespace

// Replays the jumps on a copy of the cells and returns the first fault found, with jumps counted
// from 1 in the text.
std::optional<std::string> SolutionCheck::Problem(const SolverBoard& board, const std::vector<SolverJump>& jumps) {
    std::vector<SolverCell> cells = board.Cells;
    const int count = static_cast<int>(cells.size());
    int pieces = 0;
    for (const SolverCell& cell : cells) pieces += cell.Kind == CellKind::Piece ? 1 : 0;
    if (jumps.empty()) return "no jumps";
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        const SolverJump& jump = jumps[i];
        const std::string step = std::string("jump ").append(std::to_string(i + 1));
        // Must come before the references below, which index the cells directly.
        if (jump.From < 0 || jump.From >= count || jump.Over < 0 || jump.Over >= count || jump.To < 0 ||
            jump.To >= count) {
            return step + ": refers to a cell outside the board";
        }
        SolverCell& from = cells[jump.From];
        SolverCell& over = cells[jump.Over];
        SolverCell& to = cells[jump.To];
        const std::int64_t dx = std::int64_t{over.X} - from.X, dy = std::int64_t{over.Y} - from.Y;
        // Over must be one step from From, and To the same step further: (2, 0), (3, 0), (4, 0)
        // gives dx = 1 twice and passes, while (2, 0), (3, 0), (3, 1) fails.
        const bool line = std::llabs(dx) + std::llabs(dy) == 1 && std::int64_t{to.X} - over.X == dx &&
                          std::int64_t{to.Y} - over.Y == dy;
        if (!line) return step + ": " + At(from) + ", " + At(over) + ", " + At(to) + " are not one jump line";
        if (from.Kind != CellKind::Piece) return step + ": no piece at " + At(from);
        if (over.Kind != CellKind::Piece && over.Kind != CellKind::Obstacle) {
            return step + ": nothing to jump over at " + At(over);
        }
        if (to.Kind != CellKind::Empty) return step + ": landing cell " + At(to) + " is not empty";

        // The health moves with the piece. The old value left in From does no harm, because Kind
        // is tested first and the next landing overwrites it.
        to.Kind = CellKind::Piece;
        to.Health = from.Health;
        from.Kind = CellKind::Empty;
        bool judged = false;
        if (over.Kind == CellKind::Piece) {
            judged = true;
            // A piece of health 2 drops to 1 and stays, so it still counts and still blocks
            // landing on its cell.
            if (--over.Health == 0) {
                over.Kind = CellKind::Empty;
                --pieces;
            }
        }
        // A jump over an obstacle never wins, even with a single piece on the board.
        const bool won = judged && pieces <= 1;
        const bool last = i + 1 == jumps.size();
        if (won && !last) return step + ": the level is already won here";
        if (last && !won) return std::string("the last jump leaves ").append(std::to_string(pieces)).append(" pieces");
    }
    // Reached only when the last jump wins, since an empty list was refused at the top.
    return std::nullopt;
}

} // namespace quorbel::solver
