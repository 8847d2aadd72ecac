// The reference jump rules: neighbour scan, landing cells, jump effects and win judgement.
// SPDX-License-Identifier: MIT
#include "tests/solver/ReferenceRules.h"

#include <deque>
#include <set>
#include <stdexcept>

namespace quorbel::solver::testing {

// Plays jumps on its own copy of a board and searches that play for the shortest win. Each piece's
// landing cells become jumps, and making one changes only kinds and healths, so the position index
// built here stays valid throughout. The piece count kept beside the board decides a win. The
// search copies the whole object for each jump it tries, so branches share no state.
ReferenceRules::ReferenceRules(SolverBoard board) : mBoard(std::move(board)) {
    for (int i = 0; i < static_cast<int>(mBoard.Cells.size()); ++i) {
        mIndex[{mBoard.Cells[i].X, mBoard.Cells[i].Y}] = i;
        if (mBoard.Cells[i].Kind == CellKind::Piece) ++mRemaining;
    }
}

int ReferenceRules::IndexAt(int x, int y) const {
    const auto found = mIndex.find({x, y});
    return found == mIndex.end() ? -1 : found->second;
}

const SolverCell* ReferenceRules::At(int x, int y) const {
    const int index = IndexAt(x, y);
    return index < 0 ? nullptr : &mBoard.Cells[index];
}

std::vector<int> ReferenceRules::LandingCells(int index) const {
    const SolverCell& start = mBoard.Cells[index];
    std::vector<int> landing;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        const SolverCell* neighbour = At(start.X + step[0], start.Y + step[1]);
        if (neighbour == nullptr) continue;
        if (neighbour->Kind != CellKind::Piece && neighbour->Kind != CellKind::Obstacle) continue;
        // The landing cell mirrors the start across the neighbour: from X 1 over X 2 it is 2 * 2 -
        // 1 = 3.
        const int x = 2 * neighbour->X - start.X;
        const int y = 2 * neighbour->Y - start.Y;
        const SolverCell* land = At(x, y);
        if (land != nullptr && land->Kind == CellKind::Empty) landing.push_back(IndexAt(x, y));
    }
    return landing;
}

std::vector<SolverJump> ReferenceRules::LegalJumps() const {
    std::vector<SolverJump> jumps;
    for (int i = 0; i < static_cast<int>(mBoard.Cells.size()); ++i) {
        if (mBoard.Cells[i].Kind != CellKind::Piece) continue;
        for (const int land : LandingCells(i)) {
            const SolverCell& a = mBoard.Cells[i];
            const SolverCell& b = mBoard.Cells[land];
            jumps.push_back({i, IndexAt((a.X + b.X) / 2, (a.Y + b.Y) / 2), land});
        }
    }
    return jumps;
}

// Legality is not checked here, so pass only jumps that LegalJumps gave for the current board.
bool ReferenceRules::Jump(const SolverJump& jump) {
    SolverCell& start = mBoard.Cells[jump.From];
    SolverCell& over = mBoard.Cells[jump.Over];
    SolverCell& end = mBoard.Cells[jump.To];
    const bool overPiece = over.Kind == CellKind::Piece;
    start.Kind = CellKind::Empty;
    bool removed = false;
    if (overPiece) {
        over.Health -= 1;
        if (over.Health == 0) {
            over.Kind = CellKind::Empty;
            removed = true;
        }
    }
    end.Kind = CellKind::Piece;
    // The emptied start cell still holds its old health, which moves along with the piece.
    end.Health = start.Health;
    // A jump over an obstacle removes nothing and never wins, even with one piece left.
    if (!overPiece) return false;
    if (removed) --mRemaining;
    return mRemaining <= 1;
}

std::optional<int> ReferenceRules::FewestJumps(const SolverBoard& board) {
    // Boards are compared by their picture of kinds and healths; positions never change.
    auto key = [](const SolverBoard& b) {
        std::string text;
        for (const auto& cell : b.Cells) {
            // Emptied cells keep stale healths, so these are written as 0; otherwise equal
            // positions would look different.
            text += static_cast<char>('0' + static_cast<int>(cell.Kind));
            text += static_cast<char>('0' + (cell.Kind == CellKind::Piece ? cell.Health : 0));
        }
        return text;
    };
    std::set<std::string> seen{key(board)};
    std::deque<std::pair<ReferenceRules, int>> queue;
    queue.emplace_back(ReferenceRules(board), 0);
    while (!queue.empty()) {
        auto [rules, depth] = queue.front();
        queue.pop_front();
        for (const auto& jump : rules.LegalJumps()) {
            ReferenceRules next = rules;
            // The queue runs in order of depth, so the first win found is the shortest. The
            // starting board is not judged: a lone piece gives nothing.
            if (next.Jump(jump)) return depth + 1;
            // Jumps over obstacles can lead back to an earlier position; queuing only new ones
            // lets the search end.
            if (seen.insert(key(next.Board())).second) queue.emplace_back(next, depth + 1);
        }
    }
    return std::nullopt;
}

}  // namespace quorbel::solver::testing
