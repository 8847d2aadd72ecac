// Settings of one solver run.
#pragma once

#include <cstddef>

namespace quorbel::solver {

struct SolverOptions {
    // Cap of the search table; a board that needs more is reported as too large, not solved.
    std::size_t MaxTableBytes = std::size_t{1} << 30;
    // Look for the fewest jumps; off, any winning sequence is returned.
    bool FewestJumps = true;
    bool UseSymmetry = true;
    bool UsePositionClass = true;
};

}  // namespace quorbel::solver
