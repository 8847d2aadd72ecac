// Dictionary simplex with Bland's rule.
// SPDX-License-Identifier: MIT
#include "solver/LinearProgram.h"

#include <cmath>
#include <stdexcept>

namespace quorbel::solver {

namespace {
constexpr double kEpsilon = 1e-9;
// Bland's rule ends in exact arithmetic, but rounding can keep a degenerate program pivoting
// without end (a 1 x 40 row's signed program did, its values growing past 1e20). The programs
// here end within a few times their size, so one that needs more pivots than this many per
// row and variable is given up as if unbounded.
constexpr int kPivotsPerRowAndVariable = 20;
} // namespace

void LinearProgram::AddRow(std::vector<double> coefficients, double bound) {
    if (static_cast<int>(coefficients.size()) != mVariables || bound < 0) {
        throw std::invalid_argument(
            "a linear program row needs one coefficient per variable and a bound of at least 0");
    }
    mRows.push_back(std::move(coefficients));
    mBounds.push_back(bound);
}

std::optional<LinearProgram::Solution> LinearProgram::Maximise(const std::function<bool()>& stopped) const {
    // Dictionary: basic[i] = b[i] - Σ a[i][j] · nonbasic[j], value = z + Σ c[j] · nonbasic[j].
    // Variables 0..n-1 are the program's own, n.. the rows' slacks.
    const int n = mVariables;
    const int m = static_cast<int>(mRows.size());
    std::vector<std::vector<double>> a = mRows;
    std::vector<double> b = mBounds;
    std::vector<double> c = mObjective;
    double z = 0;
    std::vector<int> nonbasic(n), basic(m);
    for (int j = 0; j < n; ++j) nonbasic[j] = j;
    for (int i = 0; i < m; ++i) basic[i] = n + i;

    const long maxPivots = static_cast<long>(kPivotsPerRowAndVariable) * (n + m);
    for (long pivots = 0;; ++pivots) {
        if (pivots > maxPivots || (stopped && stopped())) return std::nullopt;
        int enter = -1;
        for (int j = 0; j < n; ++j) {
            if (c[j] > kEpsilon && (enter < 0 || nonbasic[j] < nonbasic[enter])) enter = j;
        }
        if (enter < 0) break;
        int leave = -1;
        double best = 0;
        for (int i = 0; i < m; ++i) {
            if (a[i][enter] <= kEpsilon) continue;
            const double ratio = b[i] / a[i][enter];
            if (leave < 0 || ratio < best - kEpsilon ||
                (std::abs(ratio - best) <= kEpsilon && basic[i] < basic[leave])) {
                leave = i;
                best = ratio;
            }
        }
        if (leave < 0) return std::nullopt;

        const double pivot = a[leave][enter];
        std::vector<double>& row = a[leave];
        for (int j = 0; j < n; ++j) {
            if (j != enter) row[j] /= pivot;
        }
        b[leave] /= pivot;
        row[enter] = 1.0 / pivot;
        for (int i = 0; i < m; ++i) {
            if (i == leave) continue;
            const double f = a[i][enter];
            if (f == 0) continue;
            for (int j = 0; j < n; ++j) {
                if (j != enter) a[i][j] -= f * row[j];
            }
            b[i] -= f * b[leave];
            if (std::abs(b[i]) < kEpsilon) b[i] = 0;
            a[i][enter] = -f / pivot;
        }
        const double f = c[enter];
        for (int j = 0; j < n; ++j) {
            if (j != enter) c[j] -= f * row[j];
        }
        z += f * b[leave];
        c[enter] = -f / pivot;
        std::swap(nonbasic[enter], basic[leave]);
    }

    Solution solution;
    solution.Value = z;
    solution.X.assign(n, 0.0);
    for (int i = 0; i < m; ++i) {
        if (basic[i] < n) solution.X[basic[i]] = b[i];
    }
    return solution;
}

} // namespace quorbel::solver
