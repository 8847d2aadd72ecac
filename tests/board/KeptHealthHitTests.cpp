// A jumped piece with health to spare: it is knocked, stays whole on the board, and shows one
// pip fewer; a piece whose health runs out still breaks apart. Health pips at every value.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GridInteractCtrl.h"
#include "board/GridNodeGO.h"
#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "tests/support/LevelRunFixture.h"

namespace {

class KeptHealthHitTest : public LevelRunFixture {
protected:
    GridNodeGO* CellGO(int x, int y) const { return Node(x, y).GridNodeGO; }
    int ShownPips(int x, int y) const {
        int shown = 0;
        for (engine::SpriteRenderer* pip : CellGO(x, y)->HealthPips) shown += pip != nullptr && pip->Enabled() ? 1 : 0;
        return shown;
    }
    engine::AnimationPlayer* Player(int x, int y) const {
        return CellGO(x, y)->gameObject().GetComponent<engine::AnimationPlayer>();
    }
};

TEST_F(KeptHealthHitTest, AKeptHealthPieceIsKnockedStaysWholeAndLosesOnePip) {
    Load({"o 3 ."});
    EXPECT_EQ(ShownPips(1, 0), 3);
    Press(0, 0);
    Press(2, 0);
    auto* interact = CellGO(1, 0)->gameObject().GetComponent<GridInteractCtrl>();
    EXPECT_EQ(Player(1, 0)->CurrentClip(), GridInteractCtrl::kClipHit);
    // While it is knocked the piece never fades: it is not broken.
    float lowest = 1.0f;
    for (int i = 0; i < 40 && Player(1, 0)->IsPlaying(); ++i) {
        engine.Step();
        lowest = std::min(lowest, interact->mFade);
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    Settle();
    EXPECT_EQ(Node(1, 0).Status, GridStatus::Busy);
    EXPECT_EQ(Node(1, 0).Health, 2);
    EXPECT_EQ(ShownPips(1, 0), 2);
    EXPECT_TRUE(CellGO(1, 0)->mSpriteRenderer->Enabled());
    GridNodeGO* go = CellGO(1, 0);
    EXPECT_EQ(go->mSpriteRenderer->sprite, go->Settings ? go->Settings->NormalHasChessImg : nullptr);
}

TEST_F(KeptHealthHitTest, APieceWhoseHealthRunsOutStillBreaks) {
    Load({"o o ."});
    Press(0, 0);
    Press(2, 0);
    EXPECT_EQ(Player(1, 0)->CurrentClip(), GridInteractCtrl::kClipBroken);
    Settle();
    EXPECT_EQ(Node(1, 0).Status, GridStatus::Empty);
    EXPECT_EQ(ShownPips(1, 0), 0);
}

TEST_F(KeptHealthHitTest, HealthShowsAsPipsTheSameWayAtEveryValue) {
    // Health 1 to 3 as that many dots in a row centred on the piece, the number not drawn;
    // empty cells and obstacles show none.
    Load({"o 2 3 4 . x"});
    for (int x = 0; x < 3; ++x) {
        GridNodeGO* go = CellGO(x, 0);
        EXPECT_EQ(ShownPips(x, 0), x + 1) << "health " << x + 1;
        float sum = 0.0f;
        for (int i = 0; i <= x; ++i) sum += go->HealthPips[static_cast<std::size_t>(i)]->gameObject().GetTransform().localPosition.x;
        EXPECT_NEAR(sum, 0.0f, 1e-5f) << "the row is centred";
        EXPECT_FLOAT_EQ(go->HealthLabel->color.a, 0.0f);
    }
    // Beyond three the number is drawn instead.
    EXPECT_EQ(ShownPips(3, 0), 0);
    EXPECT_EQ(CellGO(3, 0)->HealthLabel->Text(), "4");
    EXPECT_FLOAT_EQ(CellGO(3, 0)->HealthLabel->color.a, 1.0f);
    EXPECT_EQ(ShownPips(4, 0), 0);
    EXPECT_EQ(ShownPips(5, 0), 0);
}

} // namespace
