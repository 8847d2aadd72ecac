// Runs the solver on a copy of the edited board on a thread of its own, so the editor stays
// responsive; the run can be cancelled and reports how many positions it has searched.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "board/GridGraph.h"
#include "solver/SolveResult.h"

class EditorSolve {
public:
    EditorSolve() = default;
    ~EditorSolve();
    EditorSolve(const EditorSolve&) = delete;
    EditorSolve& operator=(const EditorSolve&) = delete;

    // Starts a run on graph (a previous run is cancelled first). Throws std::invalid_argument
    // for a board the solver cannot represent, naming the cell.
    void Start(GridGraph graph);
    void Cancel();
    bool Running() const { return mThread.joinable() && !mDone.load(); }
    // Blocks until the current run has its answer or the limit has passed; true when no run is
    // still going. For scripts and tests, which wait for the thread, not for a number of frames.
    bool WaitFor(std::chrono::milliseconds limit);
    // Positions searched so far by the current run.
    std::uint64_t Progress() const { return mProgress.load(std::memory_order_relaxed); }

    struct Outcome {
        GridGraph Graph; // the board that was solved
        quorbel::solver::SolveResult Result;
        std::string Error; // a failure inside the run
    };
    // The finished run's outcome, once; nothing while running or idle.
    std::optional<Outcome> TakeResult();

private:
    void Join();

    std::thread mThread;
    std::atomic<bool> mCancel{false};
    std::atomic<bool> mDone{false};
    std::atomic<std::uint64_t> mProgress{0};
    std::mutex mMutex;
    std::condition_variable mFinished;
    std::optional<Outcome> mOutcome;
};
