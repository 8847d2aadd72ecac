// Settings of one solver run.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace quorbel::solver {

// The stages of a run, as the checks of SolverOptions::OnCheck name them.
enum class SolverStage {
    Pagoda,     // the linear programs that find pagoda weightings
    Beam,       // the quick searches for a first win
    Exhaustive, // the search that decides whether any win exists
    Fewest,     // the bounded searches for fewer jumps
};

struct SolverOptions {
    // Cap of all the memory a run holds: table, beams, search stacks and paths. A board that
    // needs more is reported as too large, not solved.
    std::size_t MaxMemoryBytes = std::size_t{1} << 30;
    // Memory the process already uses, counted against the cap (a command-line tool passes
    // its own size, so that the cap bounds the whole process).
    std::size_t MemoryInUse = 0;
    // Cap of the work of a run, in positions searched over all its stages (SolverStats::Nodes):
    // a board that needs more is reported as too large, like one over the memory cap. Counted,
    // not timed, so a board gets the same answer on a fast machine and a slow one. 0: no cap.
    std::uint64_t MaxPositions = 0;
    // Look for the fewest jumps; off, any winning sequence is returned.
    bool FewestJumps = true;
    bool UseSymmetry = true;
    bool UsePositionClass = true;
    // Looked at by a run on another thread every few thousand positions and at every step of
    // its linear programs: when it becomes true the run stops at that check and reports
    // Cancelled. Not owned; must outlive the run.
    const std::atomic<bool>* Cancel = nullptr;
    // Written at the same points: the states searched so far, for a progress line. Not owned.
    std::atomic<std::uint64_t>* Progress = nullptr;
    // Called at the same points, before Cancel is read, with the stage under way and the
    // positions searched so far (a test cancels a run part way through it). May be empty.
    std::function<void(SolverStage stage, std::uint64_t positions)> OnCheck;
    // Search the board in its standard orientation (mirror images then take the same path),
    // try a quick beam search for a first win before the exhaustive one, and order jumps by
    // how promising their positions look. Off, the exhaustive search runs alone in the board's
    // own jump order, as the level generator's measure of a board's search size expects.
    bool FastPath = true;
};

}  // namespace quorbel::solver
