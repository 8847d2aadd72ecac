// The work cap and the cancel flag of a solver run.
// SPDX-License-Identifier: MIT
#include "solver/SearchStop.h"

namespace quorbel::solver {

// Turns the work cap and the cancel flag into one lasting stop reason: Poll tests the cap on each
// call, but goes on to Check only at every kPollInterval-th poll that passes it.
bool SearchStop::Poll(SolverStage stage, const SolverStats& stats) {
    if (mReason != Reason::None) return true;
    if (mOptions.MaxPositions != 0 && stats.Nodes() >= mOptions.MaxPositions) {
        mReason = Reason::Spent;
        return true;
    }
    if (++mPolls % kPollInterval != 0) return false;
    return Check(stage, stats);
}

bool SearchStop::Check(SolverStage stage, const SolverStats& stats) {
    if (mReason != Reason::None) return true;
    if (mOptions.Progress != nullptr) mOptions.Progress->store(stats.Nodes(), std::memory_order_relaxed);
    // The hook runs before the flag is read, so a cancel it sets takes effect in this same call.
    if (mOptions.OnCheck) mOptions.OnCheck(stage, stats.Nodes());
    if (mOptions.Cancel != nullptr && mOptions.Cancel->load(std::memory_order_relaxed)) mReason = Reason::Cancelled;
    return mReason != Reason::None;
}

} // namespace quorbel::solver
