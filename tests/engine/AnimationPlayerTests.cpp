// Clip sampling, events at their times, triggers and bools, and handlers that change things.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

// Drives AnimationPlayer through frames of 1/60 s and checks sampled values, event counts and what
// survives when a handler interferes. Faded is the animated component: tracks reach mFade through
// AnimatableFloat, and its FadeOver handler counts in ends. The fixture gives one object two
// clips, fade behind the trigger go and pulse behind the bool ToPlay, and a marker child for the
// position track. Handlers run inside a frame, so the later tests let them destroy objects or
// start another clip.
class Faded : public Component {
public:
    float mFade = 1.0f;
    int ends = 0;
    Faded() {
        AddAnimationEvent("FadeOver", [this] { ++ends; });
    }
    // An unknown name gives nullptr; the known one gives the field's address, through which the
    // player writes.
    float* AnimatableFloat(std::string_view name) override { return name == "mFade" ? &mFade : nullptr; }
};

class Host : public Component {
public:
    using Component::AddAnimationEvent;
};

struct AnimationTest : ::testing::Test {
    // Must stay the first member: the objects below are created in it as the fixture is built.
    Engine engine; // 1/60 s frames
    GameObject* object = GameObject::Create("cell");
    GameObject* marker = GameObject::Create("Marker", object);
    Faded* faded = object->AddComponent<Faded>();
    AnimationPlayer* player = nullptr;

    void SetUp() override {
        player = object->AddComponent<AnimationPlayer>();
        AnimationClip fade("fade", 0.5f);
        fade.Float("", "mFade", {{0.0f, 1.0f}, {0.5f, 0.0f}})
            .Position("Marker", {{0.0f, {0, 0, 0}}, {0.5f, {10, 20, 0}}})
            .AtEnd("FadeOver");
        player->AddClip(std::move(fade));
        AnimationClip pulse("pulse", 0.25f, true);
        pulse.Event(0.1f, "FadeOver");
        player->AddClip(std::move(pulse));
        player->MapTrigger("go", "fade");
        player->MapBool("ToPlay", "pulse");
    }
};

TEST_F(AnimationTest, TracksAreSampledAndTheEndEventFiresOnce) {
    player->SetTrigger("go");
    // Halfway through the 0.5 s clip the fade from 1 to 0 stands at 0.5 and the marker's y, going
    // to 20, at 10; the end event is still to come.
    engine.RunFrames(15); // 0.25 s
    EXPECT_NEAR(faded->mFade, 0.5f, 1e-3);
    EXPECT_NEAR(marker->GetTransform().localPosition.y, 10.0f, 1e-2);
    EXPECT_EQ(faded->ends, 0);
    engine.RunFrames(15);
    EXPECT_EQ(faded->ends, 1);
    EXPECT_FLOAT_EQ(faded->mFade, 0.0f);
    EXPECT_FALSE(player->IsPlaying());
    engine.RunFrames(30);
    EXPECT_EQ(faded->ends, 1);
}

TEST_F(AnimationTest, LoopingClipFiresItsEventEveryLoopUntilTheBoolClears) {
    player->SetBool("ToPlay", true);
    engine.RunFrames(60); // 1 s: four loops of 0.25 s
    // The event falls at 0.1, 0.35, 0.6 and 0.85 s.
    EXPECT_EQ(faded->ends, 4);
    player->SetBool("ToPlay", false);
    engine.RunFrames(60);
    EXPECT_EQ(faded->ends, 4);
    EXPECT_THROW(player->SetBool("Missing", true), std::invalid_argument);
    EXPECT_THROW(player->Play("missing"), std::invalid_argument);
}

TEST_F(AnimationTest, HandlerThatDestroysTheObjectEndsPlaybackSafely) {
    faded->AddAnimationEvent("FadeOver", [this] { Object::Destroy(object); });
    Ref<GameObject> ref(object);
    player->Play("fade");
    engine.RunFrames(40);
    EXPECT_FALSE(ref);
}

// One clip shared by many players (a board's cells): each plays it on its own object, and
// players destroyed by another player's event while all of them play go safely (at the frame's
// end, out of the list of playing players) while the rest play on.
TEST_F(AnimationTest, PlayersSharingAClipPlayAloneAndPlayersDestroyedByAnEventGoSafely) {
    auto shared = std::make_shared<const AnimationClip>(
        AnimationClip("grow", 0.1f).Float("", "localScale.x", {{0.0f, 1.0f}, {0.1f, 3.0f}}).AtEnd("FadeOver"));
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) {
        GameObject* cell = GameObject::Create("c" + std::to_string(i));
        cell->AddComponent<Faded>();
        cell->AddComponent<AnimationPlayer>()->AddClip(shared);
        cells.push_back(cell);
    }
    // The first cell's end takes two later cells with it, while they still play.
    cells[0]->AddComponent<Host>()->AddAnimationEvent("FadeOver", [&cells] {
        Object::Destroy(cells[2]);
        Object::Destroy(cells[4]);
    });
    engine.Step();
    for (GameObject* cell : cells) cell->GetComponent<AnimationPlayer>()->Play("grow");
    // Stopped before a frame could sample the clip, so its scale stays 1.
    cells[1]->GetComponent<AnimationPlayer>()->Stop();
    // Taken before the frames run, because the raw pointers to cells 2 and 4 dangle afterwards;
    // the checks below read only the survivors.
    std::vector<Ref<GameObject>> refs(cells.begin(), cells.end());
    engine.RunFrames(10);
    EXPECT_FALSE(refs[2]);
    EXPECT_FALSE(refs[4]);
    for (int i : {0, 3, 5}) {
        EXPECT_FLOAT_EQ(cells[static_cast<std::size_t>(i)]->GetTransform().localScale.x, 3.0f) << i;
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->GetComponent<Faded>()->ends, 1) << i;
    }
    EXPECT_FLOAT_EQ(cells[1]->GetTransform().localScale.x, 1.0f) << "stopped at its start";
    // Six players less the two destroyed, plus the local pointer; the stopped cell still holds its
    // clip.
    EXPECT_EQ(shared.use_count(), 5) << "one clip, held by the four players left";
}

TEST_F(AnimationTest, HandlerThatStartsAnotherClipWins) {
    faded->AddAnimationEvent("FadeOver", [this] { player->Play("pulse"); });
    player->Play("fade");
    // Thirty frames end fade; one more shows that finishing it does not overwrite the clip its
    // handler started.
    engine.RunFrames(31);
    EXPECT_EQ(player->CurrentClip(), "pulse");
}

TEST_F(AnimationTest, DefaultClipPlaysOnEnable) {
    player->SetDefaultClip("fade");
    // The component is already enabled, so the object goes off and on to bring about another
    // enable.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(player->CurrentClip(), "fade");
}

} // namespace
