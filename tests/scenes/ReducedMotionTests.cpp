// Reduced motion on the board: a jump's cell effects fade in place (nothing moves, grows or
// breaks apart) and the jump completes sooner; the full effects come back when it is off.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "board/GridGraph.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/BoardOpener.h"
#include "scenes/CellTemplate.h"
#include "ui/AccessibilityKeeper.h"

namespace {

// A lower row of piece, piece, empty: one jump wins.
GridGraph Row() {
    GridGraph g;
    g.Row = 1;
    g.Column = 3;
    for (int x = 0; x < 3; ++x) {
        GridNode n;
        n.Position = {x, 0};
        n.Status = x < 2 ? GridStatus::Busy : GridStatus::Empty;
        n.Health = 1;
        g.gridNodes.push_back(n);
    }
    return g;
}

engine::GameObject& RootOf(engine::GameObject* object) {
    while (object->Parent()) object = object->Parent();
    return *object;
}

struct Jump {
    int frames = 0;     // from the landing tap until the level run is no longer busy
    bool moved = false; // a cell's moving picture left its rest pose on some frame
};

Jump PlayTheJump(bool bReduced) {
    engine::Engine eng;
    LevelRunManager& run = BoardOpener::Open(eng, Row());
    eng.RunFrames(1);
    AccessibilityKeeper::Apply(RootOf(BoardOpener::Cell({0, 0})), bReduced, 1.0f);
    eng.GetInput().QueueTapObject(BoardOpener::Cell({0, 0}));
    eng.RunFrames(2);
    eng.GetInput().QueueTapObject(BoardOpener::Cell({2, 0}));
    eng.RunFrames(1);
    Jump jump;
    while (run.Busy && jump.frames < 120) {
        eng.RunFrames(1);
        ++jump.frames;
        for (int x = 0; x < 3; ++x)
            for (const char* part : {"NarrowGo", "EnlargeGo", "EliminateGo", "EliminateGo/Effect", "ShakeGo/Body"}) {
                // A part the cell has not made (it never showed it) has not moved.
                const engine::GameObject* object = BoardOpener::Cell({x, 0})->Find(part);
                if (object == nullptr) continue;
                const engine::Transform& t = object->GetTransform();
                jump.moved |= t.localScale.x != 1.0f || t.localPosition.x != 0.0f;
            }
    }
    // The three cells' moving pictures were there to be watched.
    EXPECT_NE(BoardOpener::Cell({0, 0})->Find("NarrowGo"), nullptr);
    EXPECT_NE(BoardOpener::Cell({1, 0})->Find("EliminateGo/Effect"), nullptr);
    EXPECT_NE(BoardOpener::Cell({2, 0})->Find("EnlargeGo"), nullptr);
    EXPECT_FALSE(run.Busy);
    EXPECT_EQ(run.RemainingCount(), 1u);
    eng.Step(); // cells waiting for their end-of-frame destruction go while the engine runs
    return jump;
}

TEST(ReducedMotionTest, AJumpFadesInPlaceAndCompletesSoonerThanItsFullEffects) {
    const Jump full = PlayTheJump(false);
    const Jump reduced = PlayTheJump(true);
    EXPECT_TRUE(full.moved);
    EXPECT_FALSE(reduced.moved);
    EXPECT_GE(full.frames, static_cast<int>(CellTemplate::kBrokenLength * 60));
    EXPECT_LE(reduced.frames, static_cast<int>(CellTemplate::kReducedLength * 60) + 3);
}

} // namespace
