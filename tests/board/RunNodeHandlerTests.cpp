// Cell states: the marker table, the effects and their ends, press events, the shake turn, and
// the cell's own effect material.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "tests/support/CellFixture.h"

using Behaviour = RunNodeHandler::RunNodeBehaviour;
using Tovrin::Core::EventArg;
using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;
using Tovrin::Core::Listener;

namespace {

// Puts one cell through its states and checks what it shows, which clip it plays, how an effect
// ends and which presses it reports. RefreshBehaviour sets a state; for an effect it starts a
// clip, and the end of that clip, passed on through the interact component's events, brings the
// cell back to Waitting. Presses travel from a queued tap to the global event manager, where a
// recorder counts them. The last tests follow the fade from the clip to the cell's own copy of the
// effect material.
constexpr std::array<const char*, 6> kMarkers = {"SelectGo", "CanArriveGo", "EliminateGo", "NarrowGo", "EnlargeGo", "ShakeGo"};

// A marker the cell has not made yet (it makes each when first shown) is not shown either.
bool Shown(const engine::GameObject* cell, const char* marker) {
    const engine::GameObject* object = cell->Find(marker);
    return object != nullptr && object->ActiveSelf();
}

// One row of the state table. showMain is the flag handed in and mainShown the result expected;
// they differ for the effects, which show the main picture even when the flag is false.
struct StateCase {
    Behaviour state;
    bool showMain;
    std::array<bool, 6> markers; // in kMarkers order
    bool mainShown;
    const char* mainSprite;
    const char* clip; // "" when none plays
};

class RunNodeStateTest : public CellFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(RunNodeStateTest, EachStateSwitchesItsMarkersPictureAndClip) {
    const StateCase& c = GetParam();
    engine.Step();
    *cell->NodeData = Cell(GridStatus::Busy, 2);
    handler->RefreshBehaviour(c.state, c.showMain);
    EXPECT_EQ(handler->Behaviour(), c.state);
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
        EXPECT_EQ(Shown(object, kMarkers[i]), c.markers[i]) << kMarkers[i];
    }
    EXPECT_EQ(main->Enabled(), c.mainShown);
    // The sprite is checked even where the renderer is off: a selected cell with showMain false
    // still holds "piece".
    EXPECT_EQ(main->sprite->Name(), c.mainSprite);
    EXPECT_EQ(player->CurrentClip(), c.clip);
}

// Builds a marker row with one or two entries on, by index into kMarkers: kOnly(2, 5) turns on
// EliminateGo and ShakeGo. The default 99 is out of range and means no second marker. The first
// index is not checked and must be below 6, and reordering kMarkers changes what each row means.
constexpr std::array<bool, 6> kOnly(std::size_t a, std::size_t b = 99) {
    std::array<bool, 6> on{};
    on[a] = true;
    if (b < 6) on[b] = true;
    return on;
}

INSTANTIATE_TEST_SUITE_P(
    States, RunNodeStateTest,
    ::testing::Values(StateCase{Behaviour::Selecting, false, kOnly(0), false, "piece", ""},
                      StateCase{Behaviour::Selecting, true, kOnly(0), true, "piece", ""},
                      StateCase{Behaviour::CanArrive, false, kOnly(1), false, "piece", ""},
                      StateCase{Behaviour::Waitting, true, {}, true, "piece", ""},
                      StateCase{Behaviour::Waitting, false, {}, false, "piece", ""},
                      // Effects show the plain board square whatever the flag, even for a piece;
                      // a jumped piece that is still on the board is knocked, not broken.
                      StateCase{Behaviour::Eliminate, false, kOnly(2), true, "empty", "gridnode_hit"},
                      StateCase{Behaviour::Narrow, false, kOnly(3), true, "empty", "gridnode_narrow"},
                      StateCase{Behaviour::Enlarge, false, kOnly(4), true, "empty", "gridnode_enlarge"},
                      StateCase{Behaviour::Shake, false, kOnly(2, 5), true, "empty", "gridnode_shake"}));

class RunNodeHandlerTest : public CellFixture {};

TEST_F(RunNodeHandlerTest, CreatedCellRestsWithEveryMarkerOff) {
    EXPECT_EQ(handler->Behaviour(), Behaviour::Waitting);
    for (const char* marker : kMarkers) EXPECT_FALSE(Shown(object, marker)) << marker;
    EXPECT_NE(object->Find("HealthLabel"), nullptr);
    EXPECT_NE(object->GetComponent<engine::BoxCollider2D>(), nullptr);
}

TEST_F(RunNodeHandlerTest, EffectEndsReturnToRestAndRedrawFromTheStatus) {
    engine.Step();
    const struct {
        Behaviour state;
        float length;
    } cases[] = {{Behaviour::Eliminate, CellTemplate::kHitLength},
                 {Behaviour::Narrow, CellTemplate::kNarrowLength},
                 {Behaviour::Enlarge, CellTemplate::kEnlargeLength},
                 {Behaviour::Shake, CellTemplate::kShakeLength}};
    for (const auto& c : cases) {
        *cell->NodeData = Cell(GridStatus::Busy, 2);
        handler->RefreshBehaviour(c.state, false);
        // Counts at 60 frames a second. A clip of 0.25 s would give 15 - 1 = 14 frames, still
        // inside the effect, and the two frames run afterwards carry it past the end.
        const int frames = static_cast<int>(std::ceil(c.length * 60.0f)) - 1; // just short of the end
        engine.RunFrames(frames);
        EXPECT_EQ(handler->Behaviour(), c.state);
        engine.RunFrames(2);
        EXPECT_EQ(handler->Behaviour(), Behaviour::Waitting);
        // The effect had put up "empty"; the Busy status has to bring back the piece and its
        // number.
        EXPECT_EQ(main->sprite->Name(), "piece");
        EXPECT_TRUE(main->Enabled());
        EXPECT_EQ(label->Text(), "2");
        for (const char* marker : kMarkers) EXPECT_FALSE(Shown(object, marker)) << marker;
    }
    // Snappy: every effect lasts about a third of a second or less.
    EXPECT_LE(CellTemplate::kBrokenLength, 0.4f);
    // Together with the line above, this also holds the enlarge clip to 0.4 s.
    EXPECT_GE(CellTemplate::kBrokenLength, CellTemplate::kEnlargeLength);
}

TEST_F(RunNodeHandlerTest, DisabledHandlerIgnoresEffectEndsAndPresses) {
    engine.Step();
    handler->RefreshBehaviour(Behaviour::Narrow, true);
    // Disabling drops the handler's subscriptions, so the end raised by hand below reaches nobody
    // and the cell stays in Narrow. Enabling subscribes again without changing the state, and the
    // next end takes it to rest.
    handler->SetEnabled(false);
    interact->NarrowEffectPlayOver();
    EXPECT_EQ(handler->Behaviour(), Behaviour::Narrow);
    EXPECT_FALSE(interact->NarrowAnimPlayOver_Event.HasSubscribers());
    handler->SetEnabled(true);
    interact->NarrowEffectPlayOver();
    EXPECT_EQ(handler->Behaviour(), Behaviour::Waitting);
}

TEST_F(RunNodeHandlerTest, AStateSentToACellBeingDestroyedIsIgnored) {
    engine.Step();
    engine::Object::Destroy(object);
    // No frame runs after Destroy, so the handler can still be read, but it must already refuse
    // the new state.
    handler->RefreshBehaviour(Behaviour::Selecting, true);
    EXPECT_EQ(handler->Behaviour(), Behaviour::Waitting);
}

TEST_F(RunNodeHandlerTest, ShakeTurnsOnlyForUnitDirectionsInWorldSpace) {
    // The cell itself is turned by 30 degrees. An angle written as a local rotation would read 90
    // + 30 = 120 in world space and fail below.
    object->GetTransform().localRotationZ = 30.0f;
    handler->SetShakeRotation({0, 1}); // the turn comes before the shake is first shown
    engine::GameObject* shake = object->Find("ShakeGo");
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->GetTransform().RotationZ(), 90.0f);
    // (1, 1) is diagonal and (2, 0) is two cells long. Neither is a unit step, so the earlier 90
    // degrees must stay; had (2, 0) been taken as a direction along X, the angle would have
    // changed.
    handler->SetShakeRotation({1, 1});
    EXPECT_FLOAT_EQ(shake->GetTransform().RotationZ(), 90.0f);
    handler->SetShakeRotation({2, 0});
    EXPECT_FLOAT_EQ(shake->GetTransform().RotationZ(), 90.0f);
    handler->SetShakeRotation({0, -1});
    EXPECT_FLOAT_EQ(shake->GetTransform().RotationZ(), 270.0f);
}

// Counts presses for as long as it lives and keeps the node and state sent with the last one. The
// listeners are bound with this pointer in a global manager, so the destructor must unbind the
// same pair, or a later press would call into a dead object.
class PressRecorder {
public:
    PressRecorder() {
        EventManager::Instance().Binding(GameEvent::kEventNodePressDown, Listener(this, &PressRecorder::OnDown));
        EventManager::Instance().Binding(GameEvent::kEventNodePressUp, Listener(this, &PressRecorder::OnUp));
    }
    ~PressRecorder() {
        EventManager::Instance().Unbinding(GameEvent::kEventNodePressDown, Listener(this, &PressRecorder::OnDown));
        EventManager::Instance().Unbinding(GameEvent::kEventNodePressUp, Listener(this, &PressRecorder::OnUp));
    }
    void OnDown(const EventArg& a) {
        ++downs;
        node = a.Get<GridNode*>(0);
        state = a.Get<Behaviour>(1);
    }
    void OnUp(const EventArg&) { ++ups; }
    int downs = 0, ups = 0;
    GridNode* node = nullptr;
    // No case below uses Eliminate, so a state that was never recorded cannot pass for a match.
    Behaviour state = Behaviour::Eliminate;
};

// A Busy cell reports a press in each state tried, even during an effect. An Empty cell reports
// one only as CanArrive, and Obstacle and Hide cells stay silent even in that state.
TEST_F(RunNodeHandlerTest, OnlyPiecesAndLandingCellsRaisePresses) {
    const struct {
        GridStatus status;
        Behaviour state;
        bool raised;
    } cases[] = {{GridStatus::Busy, Behaviour::Waitting, true},   {GridStatus::Busy, Behaviour::Selecting, true},
                 {GridStatus::Busy, Behaviour::Enlarge, true},    {GridStatus::Empty, Behaviour::CanArrive, true},
                 {GridStatus::Empty, Behaviour::Waitting, false}, {GridStatus::Empty, Behaviour::Selecting, false},
                 {GridStatus::Obstacle, Behaviour::Waitting, false}, {GridStatus::Obstacle, Behaviour::CanArrive, false},
                 {GridStatus::Hide, Behaviour::CanArrive, false}};
    engine.Step();
    for (const auto& c : cases) {
        // A new recorder for each case starts the counts at zero.
        PressRecorder recorder;
        *cell->NodeData = Cell(c.status);
        handler->RefreshBehaviour(c.state, true);
        engine.GetInput().QueueTapObject(object);
        // Both the press and the release of the one tap have to arrive within these two frames.
        engine.RunFrames(2);
        EXPECT_EQ(recorder.downs, c.raised ? 1 : 0) << ToString(c.status) << " " << static_cast<int>(c.state);
        EXPECT_EQ(recorder.ups, c.raised ? 1 : 0);
        if (c.raised) {
            EXPECT_EQ(recorder.node, cell->NodeData);
            EXPECT_EQ(recorder.state, c.state);
        }
        // The Enlarge case leaves a clip running; stopping it keeps its end from changing the
        // state of the next case.
        player->Stop();
    }
    PressRecorder recorder;
    *cell->NodeData = Cell(GridStatus::Busy);
    // The cell is Busy and would report the tap, so the zero count comes from the disabled handler
    // alone.
    handler->SetEnabled(false);
    engine.GetInput().QueueTapObject(object);
    engine.RunFrames(2);
    EXPECT_EQ(recorder.downs, 0);
}

TEST_F(RunNodeHandlerTest, EveryCellHasItsOwnEffectMaterialFollowingItsFade) {
    engine::GameObject* other = MakeCell(Cell(GridStatus::Busy), "(2, 3)");
    auto* otherInteract = other->GetComponent<GridInteractCtrl>();
    engine.Step();
    const auto& mine = interact->Mat_clone();
    const auto& theirs = otherInteract->Mat_clone();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_NE(mine.get(), material.get());
    EXPECT_EQ(mine->Name(), "cloneMat_(0, 0)");
    EXPECT_EQ(theirs->Name(), "cloneMat_(2, 3)");
    EXPECT_EQ(mine->Shader(), engine::Material::kDissolveShader);
    for (const auto* m : {mine.get(), theirs.get()}) {
        const engine::Vec4 uv = m->GetVector("_RandomUV");
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 10.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 10.0f);
        EXPECT_EQ(uv.z, 0.0f);
        EXPECT_EQ(uv.w, 0.0f);
        EXPECT_FLOAT_EQ(m->GetFloat("_Fade"), 1.0f);
    }
    // The two cells draw their offsets separately, so that their dissolve patterns differ.
    EXPECT_NE(mine->GetVector("_RandomUV"), theirs->GetVector("_RandomUV"));

    // The broken clip drives mFade, and each frame's fade reaches only this cell's material.
    *cell->NodeData = Cell(GridStatus::Empty, 0); // the jump has taken the piece off
    handler->RefreshBehaviour(Behaviour::Eliminate, true);
    EXPECT_EQ(object->Find("EliminateGo/Effect")->GetComponent<engine::SpriteRenderer>()->material, mine);
    engine.RunFrames(10);
    // The fade falls from 1 to 0 over the broken clip, so after 10 frames, a sixth of a second, it
    // must lie strictly between the two.
    EXPECT_GT(interact->mFade, 0.0f);
    EXPECT_LT(interact->mFade, 1.0f);
    engine.Step();
    EXPECT_LT(mine->GetFloat("_Fade"), 1.0f);
    EXPECT_FLOAT_EQ(theirs->GetFloat("_Fade"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Fade"), 1.0f) << "the template material is untouched";
    // That makes 31 frames, a little over half a second, which is past the longest broken clip
    // allowed above (0.4 s).
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(interact->mFade, 0.0f);
}

TEST_F(RunNodeHandlerTest, EachDrawnFrameShowsThatFramesFade) {
    engine.Step();
    const auto& mine = interact->Mat_clone();
    ASSERT_NE(mine, nullptr);
    // Nothing changes the material after the frame's drawing, so after each step it holds the
    // value that was drawn: the clip's value of that same frame, the first and the last included.
    *cell->NodeData = Cell(GridStatus::Empty, 0);
    handler->RefreshBehaviour(Behaviour::Eliminate, true);
    int frames = 0;
    do {
        engine.Step();
        ++frames;
        ASSERT_FLOAT_EQ(mine->GetFloat("_Fade"), interact->mFade) << "frame " << frames;
    } while (player->IsPlaying() && frames < 200);
    EXPECT_FLOAT_EQ(mine->GetFloat("_Fade"), 0.0f);
    // Shows that the loop compared several frames of the fade and did not stop at once.
    EXPECT_GT(frames, 2);
}

TEST_F(RunNodeHandlerTest, AnEffectEndWithoutSubscribersDoesNothing) {
    GridInteractCtrl lone;
    EXPECT_FALSE(lone.BrokenAnimPlayOver_Event.HasSubscribers());
    lone.BrokenEffectPlayOver();
    lone.ShakeEffectPlayOver();
    // The fade is looked up by name and starts at 1, the undissolved value. An unknown name gives
    // null, not a stray pointer.
    float* fade = lone.AnimatableFloat("mFade");
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(*fade, 1.0f);
    EXPECT_EQ(lone.AnimatableFloat("other"), nullptr);
}

} // namespace
