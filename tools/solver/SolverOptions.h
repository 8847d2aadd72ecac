// Settings of one solver run.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace quorbel::solver {

struct SolverOptions {
    // Cap of the search table; a board that needs more is reported as too large, not solved.
    std::size_t MaxTableBytes = std::size_t{1} << 30;
    // Look for the fewest jumps; off, any winning sequence is returned.
    bool FewestJumps = true;
    bool UseSymmetry = true;
    bool UsePositionClass = true;
    // Polled every few thousand states by a run on another thread: when it becomes true the run
    // stops and reports Cancelled. Not owned; must outlive the run.
    const std::atomic<bool>* Cancel = nullptr;
    // Written at the same points: the states searched so far, for a progress line. Not owned.
    std::atomic<std::uint64_t>* Progress = nullptr;
};

}  // namespace quorbel::solver
