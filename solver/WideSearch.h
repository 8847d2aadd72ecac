// The search for boards of 65 to 256 free cells: positions in wide bit sets, breadth first.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/SolveResult.h"
#include "solver/SolverBoard.h"
#include "solver/SolverOptions.h"

namespace quorbel::solver {

// The packed search keeps a position in 64-bit words and stays as it is for the boards that
// fit; a larger board comes here. Each position is a set of four 64-bit words for the pieces
// and as many more per health plane as the board's healths need. The search goes level by
// level, every position met kept once, so the first win found has the fewest jumps and a
// search that runs out of positions proves the board unsolvable. The positions and their
// links back count against the same memory cap and work cap, and it polls the same cancel
// flag, as the packed search.
class WideSearch {
public:
    static constexpr int kMaxFreeCells = 256;
    static constexpr int kWords = kMaxFreeCells / 64;

    // True when the board has more free cells than the packed search holds, and at most 256.
    static bool Takes(const SolverBoard& board);

    // Throws SolverBoardError for a board the solver cannot represent.
    WideSearch(const SolverBoard& board, SolverOptions options);

    SolveResult Solve() const;
    const SolverBoard& Board() const { return mBoard; }

private:
    struct Line {
        int Over = -1;     // free cell jumped over, or -1 for an obstacle
        int OverCell = -1; // board index of the cell jumped over
        int Land = -1;     // free cell landed on
    };

    SolverBoard mBoard;
    SolverOptions mOptions;
    std::vector<int> mFreeToBoard;
    std::vector<std::array<Line, 4>> mLines; // by free cell and direction (+X, -X, +Y, -Y)
    int mPlanes = 0;
};

} // namespace quorbel::solver
