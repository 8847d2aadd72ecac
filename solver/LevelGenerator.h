// Makes candidate levels by playing jumps backwards from a won position, then solves and ranks them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "solver/LevelCandidate.h"
#include "solver/LevelRequest.h"
#include "solver/SolverBoard.h"
#include "solver/SolverOptions.h"

namespace quorbel::solver {

// Backwards from one piece, each step undoes a jump: a piece steps two cells back over its
// neighbour, which either was a piece the jump removed (it reappears with health 1), a piece
// the jump weakened (it regains one health) or an obstacle (unchanged). The first step undone
// is always a removal, so the board played forwards ends with a win. Every board made is thus
// winnable; the solver then finds its fewest jumps and rates it.
class LevelGenerator {
public:
    // Throws std::invalid_argument for a request no board can meet.
    explicit LevelGenerator(LevelRequest request, SolverOptions options = {});

    // The outline drawn in board-picture notation (board/BoardPicture.h), top row first, cells
    // separated by blanks: "." a cell the generator fills, "x" an obstacle and "#" a hidden
    // cell kept as drawn, "-" no cell. Throws std::invalid_argument naming the line and column
    // (from 1) of the first bad cell or row.
    static LevelOutline ReadOutline(std::string_view picture);

    // The board made from `seed`, or nothing when every attempt for it got stuck.
    std::optional<SolverBoard> MakeBoard(std::uint32_t seed) const;

    // Solves and rates a board; nothing when it is not winnable or too large to solve.
    std::optional<LevelCandidate> Rate(const SolverBoard& board, std::uint32_t seed) const;

    // Boards from seeds firstSeed, firstSeed + 1, ... until `count` are rated (or 4 x count
    // seeds are tried), hardest first.
    std::vector<LevelCandidate> Generate(std::uint32_t firstSeed, int count) const;

private:
    LevelRequest mRequest;
    SolverOptions mOptions;
};

}  // namespace quorbel::solver
