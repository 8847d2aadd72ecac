// A small dense simplex method for the linear programs that find pagoda weightings.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace quorbel::solver {

// Maximises Objective · x subject to Rows[i] · x <= Bounds[i] and x >= 0, where every bound is
// at least 0 (so x = 0 is a start). Bland's rule picks the pivots, so degenerate programs, of
// which pagoda programs are full, still end. Sizes are small (a board's cells and jump lines),
// so the whole dictionary is kept dense.
class LinearProgram {
public:
    explicit LinearProgram(int variables) : mVariables(variables), mObjective(variables, 0.0) {}

    void SetObjective(int variable, double value) { mObjective[variable] = value; }
    // Adds the row `coefficients · x <= bound`; `coefficients` has one entry per variable.
    void AddRow(std::vector<double> coefficients, double bound);

    struct Solution {
        double Value = 0;
        std::vector<double> X;
    };
    // The optimum, or nothing when the program is unbounded, needs more pivots than a small
    // multiple of its size, or `stopped` (asked before every pivot) said to give up.
    std::optional<Solution> Maximise(const std::function<bool()>& stopped = {}) const;

private:
    int mVariables;
    std::vector<double> mObjective;
    std::vector<std::vector<double>> mRows;
    std::vector<double> mBounds;
};

} // namespace quorbel::solver
