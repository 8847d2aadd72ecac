// Cell drawing: picture by status, the health label, health fixes on redraw, the board square
// and the colouring-plan tint; the cell sprite set and the colour rules.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/GridHelp.h"
#include "board/NodeDyeGO.h"
#include "tests/support/CellFixture.h"

namespace {

// One drawing case: the status and health put into a cell, and what a redraw must leave in its
// picture, its label and its data. The health is expected back separately because drawing may
// correct it.
struct DrawCase {
    GridStatus status;
    int health;
    const char* sprite; // nullptr: no picture
    bool shown;
    const char* text;
    int healthAfter;
};

// CellFixture already supplies the test base, so the parameter comes through the interface class
// instead of TestWithParam.
class GridNodeGODrawTest : public CellFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(GridNodeGODrawTest, RedrawPicksThePictureTheLabelAndFixesTheHealth) {
    const DrawCase& c = GetParam();
    *cell->NodeData = Cell(c.status, c.health);
    cell->Reload();
    if (c.sprite == nullptr) {
        EXPECT_EQ(main->sprite, nullptr);
    } else {
        // Fatal, because the next line reads the sprite's name.
        ASSERT_NE(main->sprite, nullptr);
        EXPECT_EQ(main->sprite->Name(), c.sprite);
    }
    EXPECT_EQ(main->Enabled(), c.shown);
    EXPECT_EQ(label->Text(), c.text);
    EXPECT_EQ(cell->NodeData->Health, c.healthAfter);
}

// The label appears for pieces of health above 1; an obstacle of health 3 shows none. The redraw
// also writes to the data: a piece with health 0 is raised to 1, and an empty cell drops to 0.
// Obstacles and hidden cells keep their health.
INSTANTIATE_TEST_SUITE_P(Statuses, GridNodeGODrawTest,
                         ::testing::Values(DrawCase{GridStatus::Busy, 3, "piece", true, "3", 3},
                                           DrawCase{GridStatus::Busy, 1, "piece", true, "", 1},
                                           DrawCase{GridStatus::Busy, 0, "piece", true, "", 1},
                                           DrawCase{GridStatus::Busy, 12, "piece", true, "12", 12},
                                           DrawCase{GridStatus::Empty, 1, "empty", true, "", 0},
                                           DrawCase{GridStatus::Obstacle, 3, "obstacle", true, "", 3},
                                           DrawCase{GridStatus::Hide, 1, nullptr, false, "", 1}));

class GridNodeGOTest : public CellFixture {};

TEST_F(GridNodeGOTest, BoardSquareAndMainPictureSwitch) {
    *cell->NodeData = Cell(GridStatus::Busy, 3);
    cell->Reload();
    // Hidden first, so that the check after ShowBoard proves it switches the picture on again as
    // well as changing it.
    cell->DisplayMainTexBg(false);
    cell->ShowBoard();
    EXPECT_EQ(main->sprite->Name(), "empty");
    EXPECT_TRUE(main->Enabled());
    EXPECT_EQ(label->Text(), "3") << "the number stays under the effect until the redraw";
    cell->DisplayMainTexBg(false);
    EXPECT_FALSE(main->Enabled());
    // The redraw brings the piece back from the cell's data, which ShowBoard left untouched.
    cell->Reload();
    EXPECT_EQ(main->sprite->Name(), "piece");
    EXPECT_EQ(label->Text(), "3");
}

// The tint needs both a plan other than Default and UseDyePlan on the node; without either one the
// piece is white.
TEST_F(GridNodeGOTest, APieceShowingItsPlanIsTintedWithThePlanColour) {
    auto dye = std::make_shared<NodeDye>();
    dye->DyePlanType = DyePlan::Plan2;
    cell->SetNodeDye(dye);
    // The plan is held by the NodeDyeGO on the same object, and it is the same shared plan, not a
    // copy.
    EXPECT_EQ(object->GetComponent<NodeDyeGO>()->NodeDye, dye);
    cell->Reload();
    EXPECT_EQ(main->color, engine::Color::White()) << "the plan is not shown";
    cell->NodeData->UseDyePlan = true;
    cell->Reload();
    EXPECT_EQ(main->color, NodeDye::DyePlanColor(DyePlan::Plan2));
    cell->ShowBoard();
    EXPECT_EQ(main->color, NodeDye::DyePlanColor(DyePlan::Plan2)) << "the board square keeps the tint";
    // Changed through the test's own pointer, without setting the plan again, so the redraw must
    // read the shared plan afresh. UseDyePlan is still on, yet Default gives white.
    dye->DyePlanType = DyePlan::Default;
    cell->Reload();
    EXPECT_EQ(main->color, engine::Color::White());
}

// Checks the colour by node alone and by whole cell. With the plan switched on, just a piece takes
// the plan's colour; the other statuses keep their own. A status outside the known ones falls back
// to white, like a hidden cell.
TEST(GridHelpTest, ColoursByStatusAndByPlan) {
    engine::Engine engine;
    // The fractions are byte colours divided by 255: 142 / 255 = 0.5568628 and, for gold's green
    // part, 215 / 255 = 0.84313726.
    const engine::Color grey{0.5568628f, 0.5568628f, 0.5568628f, 1.0f};
    const engine::Color gold{1.0f, 0.84313726f, 0.0f, 1.0f};
    const struct {
        GridStatus status;
        engine::Color colour;
    } cases[] = {{GridStatus::Empty, grey},
                 {GridStatus::Busy, gold},
                 {GridStatus::Obstacle, {1, 0, 0, 1}},
                 {GridStatus::Hide, {1, 1, 1, 1}},
                 {static_cast<GridStatus>(9), {1, 1, 1, 1}}};
    // Wired by hand, because the lookup by cell needs just the node and the plan holder.
    auto* object = engine::GameObject::Create("cell");
    auto* holder = object->AddComponent<NodeDyeGO>();
    auto* cell = object->AddComponent<GridNodeGO>();
    cell->NodeDyeG0 = holder;
    holder->NodeDye = std::make_shared<NodeDye>();
    holder->NodeDye->DyePlanType = DyePlan::Plan3;
    for (const auto& c : cases) {
        GridNode node;
        node.Status = c.status;
        EXPECT_EQ(GridHelp::GetColorByGridNode(node), c.colour);
        node.UseDyePlan = true;
        cell->NodeData = &node;
        const engine::Color expected = c.status == GridStatus::Busy ? NodeDye::DyePlanColor(DyePlan::Plan3) : c.colour;
        EXPECT_EQ(GridHelp::GetColorByGridNodeGO(*cell), expected);
        node.UseDyePlan = false;
        EXPECT_EQ(GridHelp::GetColorByGridNodeGO(*cell), c.colour);
        // The node lives for one turn of the loop, so the cell's pointer is cleared before the
        // node goes away.
        cell->NodeData = nullptr;
    }
}

// Loads the real asset, so a renamed or missing entry behind the checked sprites shows up here.
// Sprites are compared by pointer: the lookup must return the very sprite held in the set.
TEST(LevelGridSOTest, SpritesByStatusFromTheShippedSpriteSet) {
    const auto settings = LevelGridSO::Load("sprites/cells/LevelGridSO.json");
    // Without this, two null pointers would satisfy the comparison on the next line.
    ASSERT_NE(settings->NormalHasChessImg, nullptr);
    EXPECT_EQ(settings->GetSpriteByStatus(GridStatus::Busy), settings->NormalHasChessImg);
    EXPECT_EQ(settings->GetSpriteByStatus(GridStatus::Empty), settings->EmptyImg);
    EXPECT_EQ(settings->GetSpriteByStatus(GridStatus::Obstacle), settings->ObstacleImg);
    // Hidden cells have no picture, which agrees with the drawing case that expects none.
    EXPECT_EQ(settings->GetSpriteByStatus(GridStatus::Hide), nullptr);
    EXPECT_NE(settings->TipImage(), nullptr);
    EXPECT_NE(settings->SelectImg, nullptr);
    EXPECT_NE(settings->CanArriveImg, nullptr);
    EXPECT_THROW(LevelGridSO::Load("sprites/cells/missing.json"), std::runtime_error);
}

} // namespace
