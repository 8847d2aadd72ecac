// Settings of one solver run.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace quorbel::solver {

struct SolverOptions {
    // Cap of all the memory a run holds: table, beams, search stacks and paths. A board that
    // needs more is reported as too large, not solved.
    std::size_t MaxMemoryBytes = std::size_t{1} << 30;
    // Memory the process already uses, counted against the cap (a command-line tool passes
    // its own size, so that the cap bounds the whole process).
    std::size_t MemoryInUse = 0;
    // Look for the fewest jumps; off, any winning sequence is returned.
    bool FewestJumps = true;
    bool UseSymmetry = true;
    bool UsePositionClass = true;
    // Polled every few thousand states by a run on another thread: when it becomes true the run
    // stops and reports Cancelled. Not owned; must outlive the run.
    const std::atomic<bool>* Cancel = nullptr;
    // Written at the same points: the states searched so far, for a progress line. Not owned.
    std::atomic<std::uint64_t>* Progress = nullptr;
    // Search the board in its standard orientation (mirror images then take the same path),
    // try a quick beam search for a first win before the exhaustive one, and order jumps by
    // how promising their positions look. Off, the exhaustive search runs alone in the board's
    // own jump order, as the level generator's measure of a board's search size expects.
    bool FastPath = true;
};

}  // namespace quorbel::solver
