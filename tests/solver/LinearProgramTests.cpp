// The simplex method on programs with known optima, a degenerate one and an unbounded one, and
// one that rounding would keep pivoting for ever.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "solver/BoardGeometry.h"
#include "solver/GridGraphConverter.h"
#include "solver/LinearProgram.h"
#include "solver/PagodaBound.h"
#include "solver/PositionClass.h"
#include "tests/solver/HardBoards.h"

namespace quorbel::solver {
namespace {

TEST(LinearProgram, FindsTheOptimumOrReportsUnbounded) {
    struct Case {
        const char* name;
        std::vector<double> objective;
        std::vector<std::vector<double>> rows;
        std::vector<double> bounds;
        bool bounded;
        double value;
        std::vector<double> x;
    };
    const Case cases[] = {
        {"TwoCorners", {1, 1}, {{1, 2}, {3, 1}}, {4, 6}, true, 2.8, {1.6, 1.2}},
        // Rows with bound 0 meet at the origin, as the rows of jump lines do.
        {"Degenerate", {1, -1, 0}, {{1, -1, -1}, {-1, 1, 0}, {0, 0, 1}}, {0, 0, 2}, true, 2, {}},
        {"Unbounded", {1, 0}, {{-1, 1}}, {1}, false, 0, {}},
    };
    for (const Case& c : cases) {
        LinearProgram program(static_cast<int>(c.objective.size()));
        for (std::size_t j = 0; j < c.objective.size(); ++j) program.SetObjective(static_cast<int>(j), c.objective[j]);
        for (std::size_t i = 0; i < c.rows.size(); ++i) program.AddRow(c.rows[i], c.bounds[i]);
        const auto solution = program.Maximise();
        ASSERT_EQ(solution.has_value(), c.bounded) << c.name;
        if (!solution) continue;
        EXPECT_NEAR(solution->Value, c.value, 1e-9) << c.name;
        for (std::size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(solution->X[j], c.x[j], 1e-9) << c.name << " x" << j;
    }
}

TEST(LinearProgram, RefusesARowThatDoesNotStartFeasible) {
    LinearProgram program(2);
    EXPECT_THROW(program.AddRow({1, 1}, -1), std::invalid_argument);
    EXPECT_THROW(program.AddRow({1}, 1), std::invalid_argument);
}

TEST(LinearProgram, GivesUpAProgramThatRoundingKeepsPivoting) {
    // The signed pagoda program of a 40-cell row (84 variables, 167 rows) ran past a million
    // pivots, its value gone to -1e20. Given up after a few thousand, it leaves no weighting,
    // which proves nothing and costs nothing.
    const BoardGeometry geometry(GridGraphConverter::FromPicture(testing::PairedRow(40)));
    const PositionClass positionClass(geometry);
    PagodaBound pagoda(geometry, positionClass, geometry.StartState());
    const std::size_t weightings = pagoda.Weightings().size();
    int pivots = 0;
    const std::function<bool()> stopped = [&] { return ++pivots > 200000; };
    EXPECT_FALSE(pagoda.Strengthen(geometry.StartState(), stopped));
    EXPECT_LT(pivots, 10000);
    EXPECT_EQ(pagoda.Weightings().size(), weightings);
}

} // namespace
} // namespace quorbel::solver
