// Symmetries found for board shapes, and the representative shared by mapped states.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "tests/solver/ClassicBoards.h"
#include "solver/GridGraphConverter.h"
#include "solver/SymmetryReducer.h"

namespace quorbel::solver {
namespace {

// Checks that a board's symmetries are found and then put to use. The first test counts them for
// small shapes; the second maps random states of a cross-shaped board with Apply and expects
// Canonical to give the same state for every image.
TEST(SymmetryReducer, FindsTheSymmetriesThatKeepShapeAndObstacles) {
    struct Case {
        const char* name;
        const char* picture;
        int count;
    };
    // The 3 by 2 rectangle counts 4: the identity, two flips and the half turn, since a quarter
    // turn would make it 2 by 3.
    const Case cases[] = {
        {"cross", testing::kEnglishCentre, 8},
        {"rectangle", ". . .\n. . .", 4},
        {"obstacleOnADiagonal", "x . .\n. . .\n. . x", 4},
        {"obstacleInACorner", "x . .\n. . .\n. . .", 2},
        {"lopsided", ". . .\n. # #", 1},
        {"hiddenIsLikeMissing", "# . #\n. . .\n- . -", 8},
    };
    for (const Case& c : cases) {
        const BoardGeometry geometry(GridGraphConverter::FromPicture(c.picture));
        EXPECT_EQ(SymmetryReducer(geometry).Count(), c.count) << c.name;
        EXPECT_EQ(SymmetryReducer(geometry, false).Count(), 1) << c.name;
    }
}

TEST(SymmetryReducer, MappedStatesShareOneRepresentative) {
    const BoardGeometry geometry(GridGraphConverter::FromPicture(
        "# # 2 . . # #\n# # . . . # #\n. . . . . . .\n. . . x . . .\n. . . . . . .\n# # . . . # #\n# # . . . # #"));
    const SymmetryReducer reducer(geometry);
    ASSERT_EQ(reducer.Count(), 8);
    ASSERT_EQ(geometry.Planes(), 1);
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 50; ++trial) {
        PackedState state;
        state.Occupied = random() & geometry.FreeMask();
        // Health bits are kept within the occupied cells, so no state has health on an empty one.
        state.Health[0] = random() & state.Occupied;
        PackedState oneplane = state;
        // The board uses plane 0 alone, so the others are cleared to keep them out of the
        // comparisons.
        for (int k = 1; k < PackedState::kMaxPlanes; ++k) oneplane.Health[k] = 0;
        const PackedState canonical = reducer.Canonical(oneplane);
        for (int s = 0; s < reducer.Count(); ++s) {
            const PackedState image = reducer.Apply(s, oneplane);
            EXPECT_EQ(image.Pieces(), oneplane.Pieces());
            EXPECT_EQ(reducer.Canonical(image), canonical);
        }
    }
}

}  // namespace
}  // namespace quorbel::solver
