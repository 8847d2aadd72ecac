// The cell template's parts made on demand: a cell at rest holds only its square and its label;
// each marker, effect picture and pip comes the first time it is shown, in its authored place and
// look, and an effect whose pictures did not exist yet still moves them and ends once.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CellFixture.h"

namespace {

using Behaviour = RunNodeHandler::RunNodeBehaviour;

// Lists only direct children, in child order, with one space between names and none in front. An
// object without children gives an empty string, so one comparison checks which parts exist, how
// many there are and their order.
std::string ChildNames(const engine::GameObject& object) {
    std::string names;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) names += (i ? " " : "") + object.Child(i)->Name();
    return names;
}

// Null means either that the path leads nowhere or that the object there has no SpriteRenderer, so
// one null check by the caller covers both.
const engine::SpriteRenderer* Picture(const engine::GameObject* cell, const char* path) {
    const engine::GameObject* object = cell->Find(path);
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

class CellTemplateTest : public CellFixture {};

// One cell is taken through the states in turn. Parts stay once made, so each expected list is the
// one before it plus whatever the new state needs, and the rows can't be reordered on their own.
TEST_F(CellTemplateTest, PartsComeWhenFirstShownInTheirAuthoredPlacesAndLook) {
    engine.Step();
    EXPECT_EQ(ChildNames(*object), "HealthLabel");
    EXPECT_EQ(ChildNames(*object->Find("HealthLabel")), "Pip0") << "a piece of health 1 shows one pip";

    // Shown out of their authored order, each part still takes its place: the tree order is
    // the drawing order of parts with the same sorting order.
    struct Step {
        Behaviour state;
        const char* children;
    };
    // Shake is the state that brings two parts, EliminateGo as well as ShakeGo. That is why the
    // last row, Eliminate, expects the same list as the row before it.
    const Step steps[] = {
        {Behaviour::Shake, "EliminateGo ShakeGo HealthLabel"},
        {Behaviour::Enlarge, "EnlargeGo EliminateGo ShakeGo HealthLabel"},
        {Behaviour::CanArrive, "CanArriveGo EnlargeGo EliminateGo ShakeGo HealthLabel"},
        {Behaviour::Narrow, "CanArriveGo NarrowGo EnlargeGo EliminateGo ShakeGo HealthLabel"},
        {Behaviour::Selecting, "SelectGo CanArriveGo NarrowGo EnlargeGo EliminateGo ShakeGo HealthLabel"},
        {Behaviour::Eliminate, "SelectGo CanArriveGo NarrowGo EnlargeGo EliminateGo ShakeGo HealthLabel"},
    };
    for (const Step& step : steps) {
        *cell->NodeData = Cell(GridStatus::Busy, 2);
        handler->RefreshBehaviour(step.state, true);
        EXPECT_EQ(ChildNames(*object), step.children) << static_cast<int>(step.state);
        // The loop steps no frames, so whatever the state started is stopped by hand before the
        // next state is set.
        player->Stop();
    }
    EXPECT_EQ(ChildNames(*object->Find("EliminateGo")), "Effect");
    EXPECT_EQ(ChildNames(*object->Find("ShakeGo")), "Body");

    // The look each part was authored with: its picture and sorting order.
    const struct {
        const char* path;
        const char* sprite; // nullptr: the moving piece or the block, named by their files
        int order;
    } looks[] = {{"SelectGo", "select", 1}, {"CanArriveGo", "canarrive", 1},    {"NarrowGo", nullptr, 2},
                 {"EnlargeGo", nullptr, 2}, {"EliminateGo/Effect", nullptr, 3}, {"ShakeGo/Body", nullptr, 3}};
    for (const auto& look : looks) {
        const engine::SpriteRenderer* sr = Picture(object, look.path);
        // An assertion rather than an expectation, because the lines below read through the
        // pointer.
        ASSERT_NE(sr, nullptr) << look.path;
        EXPECT_EQ(sr->sortingOrder, look.order) << look.path;
        if (look.sprite) {
            EXPECT_EQ(sr->sprite->Name(), look.sprite) << look.path;
        }
    }
    // The rows with a null sprite are settled here by pointer: these parts must use the very
    // sprites that the shared set holds, not equal copies.
    EXPECT_EQ(Picture(object, "NarrowGo")->sprite, shared->movingPiece);
    EXPECT_EQ(Picture(object, "EliminateGo/Effect")->sprite, shared->movingPiece);
    EXPECT_EQ(Picture(object, "ShakeGo/Body")->sprite, shared->rockingBlock);
    EXPECT_EQ(Picture(object, "EliminateGo/Effect")->material, interact->Mat_clone());
    // The field has to point at the renderer that was made on demand, or code going through the
    // field would miss the picture on screen.
    EXPECT_EQ(interact->Sp_Eliminate, Picture(object, "EliminateGo/Effect"));
}

// Follows one cell from empty through an obstacle to a piece. NodeData is written directly each
// time, so it is the Reload after it that brings the children in line.
TEST_F(CellTemplateTest, TheLabelComesWithTheFirstPieceAndItsPipsInOrderAsTheHealthShowsThem) {
    engine::GameObject* empty = MakeCell(Cell(GridStatus::Empty, 0), "(1, 0)");
    auto* emptyCell = empty->GetComponent<GridNodeGO>();
    EXPECT_EQ(ChildNames(*empty), "") << "an empty cell shows no health";
    EXPECT_EQ(emptyCell->HealthLabel, nullptr);
    *emptyCell->NodeData = Cell(GridStatus::Obstacle);
    emptyCell->Reload();
    EXPECT_EQ(ChildNames(*empty), "") << "nor does an obstacle";

    *emptyCell->NodeData = Cell(GridStatus::Busy, 4);
    emptyCell->Reload();
    ASSERT_EQ(ChildNames(*empty), "HealthLabel");
    const engine::GameObject& healthLabel = *empty->Find("HealthLabel");
    const auto* text = healthLabel.GetComponent<engine::WorldText>();
    // The field was null while the cell was empty. It must now hold the text component of the
    // child just made.
    ASSERT_EQ(emptyCell->HealthLabel, text);
    EXPECT_EQ(text->Text(), "4");
    EXPECT_EQ(text->sortingOrder, 5);
    EXPECT_FLOAT_EQ(text->fontSize, 0.45f);
    EXPECT_EQ(text->color, engine::Color::Black());
    // Health 1 to 3 is shown in pips, and 4 in none. Pips are made up to the highest number needed
    // so far and then kept: 3 makes Pip0 to Pip2, 2 leaves all three as children with two enabled,
    // and 0 leaves them with none enabled.
    const struct {
        int health;
        const char* pips; // the label's children
        int shown;
    } steps[] = {
        {4, "", 0}, {1, "Pip0", 1}, {3, "Pip0 Pip1 Pip2", 3}, {2, "Pip0 Pip1 Pip2", 2}, {0, "Pip0 Pip1 Pip2", 0}};
    for (const auto& step : steps) {
        *emptyCell->NodeData = Cell(step.health == 0 ? GridStatus::Empty : GridStatus::Busy, step.health);
        emptyCell->Reload();
        EXPECT_EQ(ChildNames(healthLabel), step.pips) << step.health;
        int shown = 0;
        for (std::size_t i = 0; i < healthLabel.ChildCount(); ++i) {
            const auto* pip = healthLabel.Child(i)->GetComponent<engine::SpriteRenderer>();
            // Child order and HealthPips order must agree, index by index.
            EXPECT_EQ(pip, emptyCell->HealthPips[i]);
            EXPECT_EQ(pip->sprite, shared->pip);
            EXPECT_EQ(pip->sortingOrder, 5);
            // Counts enabled renderers, since a pip that is no longer needed remains a child.
            shown += pip->Enabled() ? 1 : 0;
        }
        EXPECT_EQ(shown, step.shown) << step.health;
    }
}

// One effect to play on a fresh cell, and where its movement can be seen.
struct FirstEffectCase {
    Behaviour state;
    const char* moved; // the part the clip moves
    bool scaled;       // moved by its scale (else by its x position)
};

// CellFixture already brings the test base class, so the parameter comes through
// WithParamInterface. TestWithParam would bring a second base.
class FirstEffectTest : public CellFixture, public ::testing::WithParamInterface<FirstEffectCase> {};

TEST_P(FirstEffectTest, AnEffectWhosePicturesDidNotExistMovesThemAndEndsOnce) {
    const FirstEffectCase& c = GetParam();
    engine.Step();
    // Proves the starting point: if the part were already there, the test would not cover an
    // effect that has to make its own picture.
    ASSERT_EQ(object->Find(c.moved), nullptr);
    // One counter serves all four events, so a final count of 1 also rules out that another
    // effect's event was raised along the way.
    int ends = 0;
    const auto count = [&ends] { ++ends; };
    for (CellEffectEvent* event : {&interact->BrokenAnimPlayOver_Event, &interact->NarrowAnimPlayOver_Event,
                                   &interact->EnlargeAnimPlayOver_Event, &interact->ShakeAnimPlayerOver_Event})
        event->Subscribe(&ends, count);
    *cell->NodeData = Cell(GridStatus::Busy, 2);
    // The shake is given a direction along x because the check below reads the x position.
    if (c.state == Behaviour::Shake) handler->SetShakeRotation({1, 0});
    handler->RefreshBehaviour(c.state, true);
    // A few frames in, the clip must have moved the part away from its rest values, scale 1 or x
    // 0. The part is looked up only now, as it did not exist before RefreshBehaviour.
    engine.RunFrames(4);
    const engine::Transform& t = object->Find(c.moved)->GetTransform();
    if (c.scaled)
        EXPECT_NE(t.localScale.x, 1.0f) << c.moved;
    else
        EXPECT_NE(t.localPosition.x, 0.0f) << c.moved;
    // Long enough for the clip to finish, with frames left over in which a second end would be
    // counted.
    engine.RunFrames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(handler->Behaviour(), Behaviour::Waitting);
    // The part is hidden when the effect is over but still found, so it is kept for the next time.
    EXPECT_FALSE(object->Find(c.moved)->ActiveInHierarchy());
}

// Eliminate and Shake move a child of their part along x, while Narrow and Enlarge scale the part
// itself.
INSTANTIATE_TEST_SUITE_P(Effects, FirstEffectTest,
                         ::testing::Values(FirstEffectCase{Behaviour::Eliminate, "EliminateGo/Effect", false},
                                           FirstEffectCase{Behaviour::Narrow, "NarrowGo", true},
                                           FirstEffectCase{Behaviour::Enlarge, "EnlargeGo", true},
                                           FirstEffectCase{Behaviour::Shake, "ShakeGo/Body", false}));

} // namespace
