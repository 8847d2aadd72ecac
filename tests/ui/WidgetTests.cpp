// The widgets and effects: the press zoom's phases and its click block, the click sound, the
// starry sky's switch and its routine (stars drift and twinkle over frame time, nothing drawn
// while hidden), and the locked look of a button.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/PointSprites.h"
#include "engine/render/Screen.h"
#include "engine/render/ViewGroup.h"
#include "media/AudioManager.h"
#include "media/DefaultSoundTable.h"
#include "ui/AccessibilityKeeper.h"
#include "ui/ButtonZoomAnim.h"
#include "ui/StarrySky.h"
#include "ui/UISound.h"
#include "ui/VFXManager.h"
#include "ui/ViewWidgets.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ZoomRig {
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    ButtonZoomAnim* zoom = nullptr;
    int clicks = 0;
};

// A button with the zoom on it, built inactive so the zoom wakes with its fields set.
ZoomRig MakeZoom(bool enableInteract, engine::Vec3 rest = {2.0f, 2.0f, 1.0f}, float speed = 6.0f) {
    ZoomRig rig;
    rig.object = engine::GameObject::Create("Btn");
    rig.object->SetActive(false);
    rig.object->GetTransform().localScale = rest;
    rig.button = rig.object->AddComponent<engine::Button>();
    rig.zoom = rig.object->AddComponent<ButtonZoomAnim>();
    rig.zoom->Root = &rig.object->GetTransform();
    rig.zoom->EnableButtonInteract = enableInteract;
    rig.zoom->speed = speed;
    rig.object->SetActive(true);
    return rig;
}

float ScaleX(const ZoomRig& rig) { return rig.object->GetTransform().localScale.x; }
const engine::PointerEventData kPointer{};

TEST(ButtonZoomAnimTest, ShrinksWhileHeldStopsAfterZoomTimeAndGrowsBackFromWhereItWas) {
    engine::Engine engine;
    ZoomRig rig = MakeZoom(false);
    EXPECT_EQ(rig.zoom->originScale.x, 2.0f);
    EXPECT_EQ(rig.zoom->MyBtn, nullptr) << "taken only with EnableButtonInteract";
    rig.zoom->OnPointerDown(kPointer);
    engine.Step();
    // One frame: s + (target - s) * speed * dt.
    EXPECT_NEAR(ScaleX(rig), 2.0f + (1.8f - 2.0f) * 6.0f * kFrame, 1e-4f);
    engine.RunFrames(30); // past 0.4 s
    EXPECT_FALSE(rig.zoom->zoomSmall);
    const float held = ScaleX(rig);
    EXPECT_LT(held, 1.85f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(ScaleX(rig), held) << "held past ZoomTime, it stays shrunk until released";

    // Released halfway through a second shrink: it grows back from the scale it reached.
    rig.zoom->OnPointerUp(kPointer);
    engine.RunFrames(30);
    EXPECT_NEAR(ScaleX(rig), 2.0f, 0.02f);
    rig.zoom->OnPointerDown(kPointer);
    engine.RunFrames(6);
    const float midway = ScaleX(rig);
    EXPECT_LT(midway, 2.0f);
    EXPECT_GT(midway, held);
    rig.zoom->OnPointerUp(kPointer);
    EXPECT_TRUE(rig.zoom->zoomBig);
    EXPECT_FALSE(rig.zoom->zoomSmall);
    engine.Step();
    EXPECT_NEAR(ScaleX(rig), midway + (2.0f - midway) * 6.0f * kFrame, 1e-4f);
    EXPECT_TRUE(rig.button->interactable) << "never touched without EnableButtonInteract";
    engine.RunFrames(30);
    EXPECT_FALSE(rig.zoom->zoomBig);
    EXPECT_TRUE(rig.button->interactable);
}

TEST(ButtonZoomAnimTest, AFrameWhoseStepReachesOneLandsOnTheTarget) {
    // 0.2 s frames at speed 6: t = 1.2, held to 1.
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(0.2));
    ZoomRig rig = MakeZoom(false);
    rig.zoom->OnPointerDown(kPointer);
    engine.Step();
    EXPECT_FLOAT_EQ(ScaleX(rig), 1.8f);
    rig.zoom->OnPointerUp(kPointer);
    engine.Step();
    EXPECT_FLOAT_EQ(ScaleX(rig), 2.0f);
}

TEST(ButtonZoomAnimTest, TheReleasesClickGetsThroughThenClicksAreRefusedUntilTheGrowEnds) {
    engine::Engine engine;
    ZoomRig rig = MakeZoom(true);
    ASSERT_EQ(rig.zoom->MyBtn, rig.button);
    rig.button->onClick.AddListener([&] { ++rig.clicks; });
    rig.zoom->OnPointerDown(kPointer);
    engine.RunFrames(3);
    // The release and its click in one frame, as the input delivers them.
    rig.zoom->OnPointerUp(kPointer);
    rig.button->OnPointerClick(kPointer);
    EXPECT_EQ(rig.clicks, 1);
    engine.RunFrames(2);
    EXPECT_FALSE(rig.button->interactable);
    rig.button->OnPointerClick(kPointer);
    EXPECT_EQ(rig.clicks, 1);
    // Interactable again once the 0.4 s grow phase is over.
    int frames = 2;
    while (!rig.button->interactable && frames < 60) {
        engine.Step();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.4f, 2.5f * kFrame);
    rig.button->OnPointerClick(kPointer);
    EXPECT_EQ(rig.clicks, 2);
}

TEST(UISoundTest, AClickPlaysItsKindAndADestroyedSoundStopsListening) {
    engine::Audio::SetDevice(nullptr);
    engine::Engine engine;
    auto* root = engine::GameObject::Create("Audio");
    auto* se = engine::GameObject::Create("SE", root)->AddComponent<engine::AudioSource>();
    auto* bgm = engine::GameObject::Create("BGM", root)->AddComponent<engine::AudioSource>();
    auto* audio = root->AddComponent<AudioManager>();
    audio->sources = DefaultSoundTable::Rows();
    audio->SetAudioSources(se, bgm);
    audio->Initialize(true, true);

    auto* object = engine::GameObject::Create("Btn");
    auto* button = object->AddComponent<engine::Button>();
    auto* sound = object->AddComponent<UISound>();
    EXPECT_EQ(sound->mButton, button);
    EXPECT_EQ(sound->SoundEffectType, SEType::UI);
    sound->SoundEffectType = SEType::Tip;
    button->OnPointerClick(kPointer);
    const auto& played = engine::Audio::Recording()->Playbacks();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.back().clip, "audio/sfx/tip.ogg");

    engine::Object::Destroy(sound);
    engine.Step();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->OnPointerClick(kPointer);
    EXPECT_EQ(engine::Audio::Recording()->Playbacks().size(), 1u);
}

TEST(VFXManagerTest, ShowTwiceHideOnceHidesAndHideFirstLeavesASkyLeftOn) {
    engine::Engine engine;
    auto* vfx = engine::GameObject::Create("VFX")->AddComponent<VFXManager>();
    EXPECT_EQ(VFXManager::Instance(), vfx);
    engine::GameObject* sky = engine::GameObject::Create("Star_vfx");
    vfx->Star_vfx = sky;
    // Left active in the scene: a hide before any show does nothing.
    vfx->Hide_StarrySky();
    EXPECT_TRUE(sky->ActiveSelf());
    vfx->Show_StarrySky();
    vfx->Show_StarrySky();
    EXPECT_TRUE(vfx->mShowingStar_vfx);
    vfx->Hide_StarrySky();
    EXPECT_FALSE(sky->ActiveSelf());
    EXPECT_FALSE(vfx->mShowingStar_vfx);
    // A sky destroyed with its page is skipped, not touched.
    vfx->Show_StarrySky();
    engine::Object::Destroy(sky);
    engine.Step();
    vfx->Hide_StarrySky();
    EXPECT_FALSE(vfx->mShowingStar_vfx);
}

class StarrySkyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(360, 640);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        engine::GameObject* page = engine::GameObject::Create("Page", canvas);
        ViewWidgets::Panel(page, {0.0f, 0.0f, 0.0f, 1.0f}); // the page's backdrop
        ViewWidgets::Label(page, "Title", "", 40.0f, {0.5f, 0.5f}, {0, 0}, {100, 40});
        vfx = engine::GameObject::Create("VFX")->AddComponent<VFXManager>();
        vfx->Star_vfx = StarrySky::Create(&vfx->gameObject());
        vfx->AttachStarrySky(*page);
        sky = vfx->Star_vfx->GetComponent<StarrySky>();
        this->page = page;
    }
    void TearDown() override { engine::Screen::Reset(); }
    int BrightPixels() {
        engine::PixelBuffer shot = dynamic_cast<engine::HeadlessBackend&>(engine.Backend()).Capture(engine);
        int n = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) n += shot.At(x, y).b > 60 ? 1 : 0;
        return n;
    }
    engine::Engine engine;
    VFXManager* vfx = nullptr;
    StarrySky* sky = nullptr;
    engine::GameObject* page = nullptr;
};

TEST_F(StarrySkyTest, TheSkySitsOverTheBackdropAndUnderThePage) {
    EXPECT_EQ(vfx->Star_vfx->GetTransform().Parent(), &page->GetTransform());
    EXPECT_EQ(vfx->Star_vfx->SiblingIndex(), 1u);
}

TEST_F(StarrySkyTest, StarsDriftAndTwinkleOverFrameTimeAndNothingIsDrawnWhileHidden) {
    EXPECT_FALSE(vfx->Star_vfx->ActiveSelf());
    EXPECT_EQ(BrightPixels(), 0);
    engine.RunFrames(10);
    EXPECT_EQ(sky->Clock(), 0.0) << "a hidden sky does not run";

    vfx->Show_StarrySky();
    engine.Step();
    auto* points = vfx->Star_vfx->GetComponent<engine::PointSprites>();
    ASSERT_EQ(points->points.size(), static_cast<std::size_t>(StarrySky::kStarCount));
    const auto before = points->points;
    EXPECT_GT(BrightPixels(), 40);
    engine.RunFrames(120); // two seconds
    EXPECT_NEAR(sky->Clock(), 121.0 / 60.0, 1e-6);
    int moved = 0, twinkled = 0, wrapped = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& a = before[i];
        const auto& b = points->points[i];
        moved += b.at.x != a.at.x ? 1 : 0;
        twinkled += std::fabs(b.color.a - a.color.a) > 0.02f ? 1 : 0;
        wrapped += b.at.x >= 0.0f && b.at.x < 1.0f && b.at.y >= 0.0f && b.at.y < 1.0f ? 1 : 0;
        // Slow: no star crosses more than a hundredth of the sky in two seconds.
        const float dx = std::fabs(b.at.x - a.at.x);
        EXPECT_LT(std::min(dx, 1.0f - dx), 0.01f);
    }
    EXPECT_EQ(moved, StarrySky::kStarCount);
    EXPECT_GT(twinkled, StarrySky::kStarCount / 2);
    EXPECT_EQ(wrapped, StarrySky::kStarCount) << "stars stay on the sky, wrapping round";

    vfx->Hide_StarrySky();
    const double stopped = sky->Clock();
    engine.RunFrames(5);
    EXPECT_EQ(sky->Clock(), stopped);
    EXPECT_EQ(BrightPixels(), 0);
}

// Frames of 1/60 s from the headless engine: how many of the next n were drawn (changed).
int ChangedFrames(engine::Engine& engine, int n) {
    int changed = 0;
    for (int i = 0; i < n; ++i) {
        engine.Step();
        changed += engine.FrameChanged() ? 1 : 0;
    }
    return changed;
}

constexpr int kFps = 60;
constexpr int kUntilStill = static_cast<int>((StarrySky::kLivelySeconds + StarrySky::kSettleSeconds) * kFps) + 10;

// The sky asks for a dozen pictures a second while it twinkles, eases to a still picture after
// the quiet time and then asks for none, the picture left on screen being where the stars stopped.
TEST_F(StarrySkyTest, TwinklesForAWhileThenSettlesToAStillPictureAndAsksForNoRedraws) {
    vfx->Show_StarrySky();
    engine.RunFrames(3); // the show itself is a change
    const int lively = ChangedFrames(engine, kFps);
    EXPECT_GE(lively, 10);
    EXPECT_LE(lively, 13);

    auto* points = vfx->Star_vfx->GetComponent<engine::PointSprites>();
    std::vector<engine::PointSprites::Point> drawn; // the points as of the last changed frame
    int lastChanged = 0;
    for (int i = 0; i < kUntilStill; ++i) {
        engine.Step();
        if (engine.FrameChanged()) {
            drawn = points->points;
            lastChanged = i;
        }
    }
    ASSERT_TRUE(sky->Still());
    EXPECT_GT(lastChanged, static_cast<int>(StarrySky::kLivelySeconds * kFps)) << "it eased out, not cut off";
    const double stopped = sky->Clock();
    EXPECT_EQ(ChangedFrames(engine, 60 * kFps), 0) << "a minute left alone draws nothing";
    EXPECT_EQ(sky->Clock(), stopped);
    ASSERT_EQ(drawn.size(), points->points.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].at.x, points->points[i].at.x);
        EXPECT_EQ(drawn[i].color.a, points->points[i].color.a);
    }
}

// Any input, a resize or showing the sky again wakes it: redraws at once, full pace soon, and it
// settles again only after a new quiet time.
TEST_F(StarrySkyTest, InputResizeOrShowingAgainWakesTheStillSky) {
    struct Case {
        const char* what;
        std::function<void()> wake;
    };
    const Case cases[] = {
        {"a key", [&] { engine.GetInput().QueueKey(engine::KeyCode::A, true); }},
        {"a press",
         [&] {
             engine.GetInput().QueuePointer({10, 10}, true);
         }},
        {"a resize", [&] { engine::Screen::SetSize(400, 700); }},
        {"shown again",
         [&] {
             vfx->Hide_StarrySky();
             engine.Step();
             vfx->Show_StarrySky();
         }},
    };
    vfx->Show_StarrySky();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.RunFrames(kUntilStill);
        ASSERT_TRUE(sky->Still());
        ASSERT_EQ(ChangedFrames(engine, kFps), 0);
        const double stopped = sky->Clock();
        c.wake();
        engine.Step();
        EXPECT_FALSE(sky->Still());
        engine.RunFrames(static_cast<int>(StarrySky::kWakeSeconds * kFps) + 1);
        EXPECT_EQ(sky->Pace(), 1.0);
        EXPECT_GT(sky->Clock(), stopped);
        EXPECT_GE(ChangedFrames(engine, kFps), 10);
        engine.RunFrames(static_cast<int>((StarrySky::kLivelySeconds - 3.0) * kFps));
        EXPECT_FALSE(sky->Still()) << "the quiet time starts again at the wake-up";
        engine.GetInput().QueueKey(engine::KeyCode::A, false);
        engine.GetInput().QueuePointer({10, 10}, false);
    }
}

// With time stopped (a paused game) the sky neither moves nor asks for pictures, and its quiet
// time does not run out meanwhile.
TEST_F(StarrySkyTest, StoppedTimeMovesNothingAndSpendsNoQuietTime) {
    vfx->Show_StarrySky();
    engine.RunFrames(3);
    engine.SetTimeScale(0.0);
    const double clock = sky->Clock();
    EXPECT_EQ(ChangedFrames(engine, static_cast<int>(StarrySky::kLivelySeconds * 2 * kFps)), 0);
    EXPECT_EQ(sky->Clock(), clock);
    engine.SetTimeScale(1.0);
    EXPECT_GE(ChangedFrames(engine, kFps), 10);
    EXPECT_EQ(sky->Pace(), 1.0);
}

TEST(ViewWidgetsTest, ALockedButtonIsDimmedAndCarriesAPadlock) {
    engine::Engine engine;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::Button* button = ViewWidgets::LabelledButton(parent, "Btn", "", {0.5f, 0.5f}, {0, 0});
    ASSERT_NE(button->gameObject().GetComponent<engine::Image>()->sprite, nullptr) << "rounded";
    ViewWidgets::SetLocked(button, true);
    EXPECT_FALSE(button->interactable);
    engine::GameObject* mark = button->gameObject().Find("LockMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_NE(mark->GetComponent<engine::Image>()->sprite, nullptr);
    ViewWidgets::SetLocked(button, false);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(mark->ActiveSelf());
}

} // namespace

// Reduced motion put on a tree: the sky stands still and asks for no redraws, a pressed button
// keeps its size, a clip holds what it moves at rest while it fades, and a clip's reduced
// stand-in plays in its place; taken off, the sky twinkles again.
TEST_F(StarrySkyTest, ReducedMotionHoldsTheSkyButtonsAndMovementsStill) {
    engine::GameObject* view = engine::GameObject::Create("View", page);
    auto* group = view->AddComponent<engine::ViewGroup>();
    auto* player = view->AddComponent<engine::AnimationPlayer>();
    engine::AnimationClip open("open", 0.5f);
    open.Float("", "alpha", {{0.0f, 0.0f}, {0.5f, 1.0f}})
        .Scale("", {{0.0f, {0.5f, 0.5f, 1.0f}}, {0.5f, {1.0f, 1.0f, 1.0f}}});
    player->AddClip(open);
    engine::AnimationClip effect("effect", 0.5f);
    effect.Position("", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {3.0f, 0.0f, 0.0f}}}).AtEnd("Nothing");
    player->AddClip(effect);
    engine::AnimationClip fade("effect", 0.1f);
    fade.Float("", "alpha", {{0.0f, 1.0f}, {0.1f, 0.0f}});
    player->AddReducedClip(fade);
    ZoomRig rig = MakeZoom(false, {1.0f, 1.0f, 1.0f});
    rig.object->SetParent(view);

    engine::GameObject* canvas = page->Parent();
    AccessibilityKeeper::Apply(*canvas, true, 1.25f); // the sky lies under the page
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->textScale, 1.25f);
    vfx->Show_StarrySky();
    engine.Step();
    auto* points = vfx->Star_vfx->GetComponent<engine::PointSprites>();
    const auto still = points->points;
    EXPECT_EQ(ChangedFrames(engine, 60), 0); // the still picture was drawn in the first frame
    EXPECT_EQ(points->points.size(), still.size());
    for (std::size_t i = 0; i < still.size(); ++i) EXPECT_EQ(points->points[i].at.x, still[i].at.x);

    rig.zoom->OnPointerDown(kPointer);
    engine.RunFrames(10);
    EXPECT_EQ(ScaleX(rig), 1.0f);
    rig.zoom->OnPointerUp(kPointer);

    player->Play("open");
    engine.RunFrames(15);
    EXPECT_EQ(view->GetTransform().localScale.x, 1.0f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    player->Play("effect");
    engine.RunFrames(8);
    EXPECT_EQ(view->GetTransform().localPosition.x, 0.0f);
    EXPECT_EQ(player->CurrentClip(), ""); // the 0.1 s stand-in played instead, and ended
    EXPECT_NEAR(group->alpha, 0.0f, 1e-6f);

    AccessibilityKeeper::Apply(*canvas, false, 1.0f);
    EXPECT_GT(ChangedFrames(engine, 30), 0);
    bool moved = false;
    for (std::size_t i = 0; i < still.size(); ++i) moved |= points->points[i].at.x != still[i].at.x;
    EXPECT_TRUE(moved);
}
