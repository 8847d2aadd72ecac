// The checks that stop a solver run part way: its caller cancelled it, or its work cap is spent.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "solver/SolverOptions.h"
#include "solver/SolverStats.h"

namespace quorbel::solver {

// One per run, shared by all its stages. The work cap is checked before every position is
// expanded, so a run never searches more than SolverOptions::MaxPositions; the cancel flag
// every kPollInterval positions and at every Check, so a cancelled run ends within that much
// work. Once a check has said stop, every later one does too.
class SearchStop {
public:
    enum class Reason { None, Cancelled, Spent };

    static constexpr std::uint32_t kPollInterval = 4096;

    explicit SearchStop(const SolverOptions& options) : mOptions(options) {}
    SearchStop(const SearchStop&) = delete;
    SearchStop& operator=(const SearchStop&) = delete;

    // Before a position is expanded: true when the run must stop instead.
    bool Poll(SolverStage stage, const SolverStats& stats);
    // Between the steps of a stage that expands no positions (a linear program's pivots):
    // publishes the progress, calls the hook and reads the cancel flag.
    bool Check(SolverStage stage, const SolverStats& stats);

    bool Stopped() const { return mReason != Reason::None; }
    Reason Why() const { return mReason; }

private:
    const SolverOptions& mOptions;
    std::uint32_t mPolls = 0;
    Reason mReason = Reason::None;
};

} // namespace quorbel::solver
