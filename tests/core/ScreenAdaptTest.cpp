// Screen adaptation components and the frame-rate display.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "core/EmptyGraphics.h"
#include "core/ScreenAdapt_Chess.h"
#include "core/ScreenAdapt_SafeArea.h"
#include "core/ScreenAdapt_Scale.h"
#include "core/ShowFPS.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"

using namespace engine;
using Tovrin::Core::ScreenAdapt_Chess;
using Tovrin::Core::ScreenAdapt_SafeArea;
using Tovrin::UI::ShowFPS;

namespace {
// Runs the screen adaptation components, the frame-rate display and an invisible press area in a
// headless engine and reads back the results. The adaptation and frame-rate tests set the screen
// or the clock, run frames and then compare, since the components do their work within a frame.
// Screen holds shared static state, so the fixture resets it before and after each test. The
// timing tests put ClockBackend in place of real time, so each frame lands on a chosen second.
class ScreenAdaptTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};
} // namespace

TEST_F(ScreenAdaptTest, ChessScalesByAspectAgainstTheDesign) {
    struct Case {
        int w, h;
        float zoom;
    };
    // The zoom is the screen's width over height divided by the design's 900 / 1950. For 1080 x
    // 1920 that is 0.5625 / 0.461538 = 1.21875; the narrower 1080 x 2400 gives 0.45 / 0.461538 =
    // 0.975, so the board shrinks.
    for (Case c : {Case{1080, 1920, 1.21875f}, Case{1080, 2400, 0.975f}, Case{1800, 1950, 2.0f}}) {
        SCOPED_TRACE(c.w * 10000 + c.h);
        Engine engine;
        Screen::SetSize(c.w, c.h);
        auto* g = GameObject::Create("Board");
        auto* adapt = g->AddComponent<ScreenAdapt_Chess>();
        engine.RunFrames(1);
        EXPECT_NEAR(adapt->ZoomScale, c.zoom, 1e-5);
        EXPECT_NEAR(g->GetTransform().localScale.x, c.zoom, 1e-5);
        EXPECT_NEAR(g->GetTransform().localScale.z, c.zoom, 1e-5);
        EXPECT_EQ(adapt->ActualScreen, Vec2(static_cast<float>(c.w), static_cast<float>(c.h)));
    }
}

TEST_F(ScreenAdaptTest, ChessLeavesTheAuthoredScaleOnTheDesignScreenAndScaleNeverActs) {
    Engine engine;
    auto* g = GameObject::Create("Board");
    // On the design's own aspect the 0.8 must survive three frames; writing the zoom of 1 over it
    // would lose it.
    g->GetTransform().localScale = {0.8f, 0.8f, 1};
    auto* adapt = g->AddComponent<ScreenAdapt_Chess>();
    auto* inert = GameObject::Create("Other")->AddComponent<Tovrin::Core::ScreenAdapt_Scale>();
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(g->GetTransform().localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(adapt->ZoomScale, 1.0f);
    Screen::SetSize(1080, 1920);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(adapt->ZoomScale, 1.21875f);
    // The inert component still reports 900 x 1950, though the screen is now 1080 x 1920.
    EXPECT_EQ(inert->ActualScreen, Vec2(900, 1950));
    EXPECT_FLOAT_EQ(inert->gameObject().GetTransform().localScale.x, 1.0f);
}

TEST_F(ScreenAdaptTest, SafeAreaInsetsTheElementByTheSafeAreaInDesignUnits) {
    struct Case {
        const char* name;
        Rect safe;
        Vec2 offsetMin, offsetMax;
    };
    // Rects are x, y, width, height from the lower left, and 1080 / 900 = 1.2 pixels make one
    // design unit. A safe height of 2240 leaves 100 pixels at the top: -100 / 1.2 = -83.33. In the
    // last case the right inset is 1080 - 60 - 960 = 60, so -50, and the top one is 2340 - 90 -
    // 2160 = 90, so -75.
    const Case cases[] = {
        {"full screen", {0, 0, 1080, 2340}, {0, 0}, {0, 0}},
        {"top bar only", {0, 0, 1080, 2240}, {0, 0}, {0, -83.333333f}},
        // Insets on all sides: each edge moves by its own inset only.
        {"insets all round", {60, 90, 960, 2160}, {50, 75}, {-50, -75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Screen::SetSize(1080, 2340);
        Screen::SetSafeArea(c.safe);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* g = GameObject::Create("Safe", canvas);
        auto* adapt = g->AddComponent<ScreenAdapt_SafeArea>();
        engine.RunFrames(1);
        ASSERT_NE(adapt->RectTrans(), nullptr);
        EXPECT_NEAR(adapt->GetConvertFactor().x, 1.2f, 1e-6);
        EXPECT_NEAR(adapt->GetConvertFactor().y, 1.2f, 1e-6);
        RectTransform* rt = adapt->RectTrans();
        EXPECT_EQ(rt->anchorMin, Vec2(0, 0));
        EXPECT_EQ(rt->anchorMax, Vec2(1, 1));
        EXPECT_NEAR(rt->OffsetMin().x, c.offsetMin.x, 1e-3);
        EXPECT_NEAR(rt->OffsetMin().y, c.offsetMin.y, 1e-3);
        EXPECT_NEAR(rt->OffsetMax().x, c.offsetMax.x, 1e-3);
        EXPECT_NEAR(rt->OffsetMax().y, c.offsetMax.y, 1e-3);
        // Redone every frame: a changed safe area applies on the next one.
        Screen::SetSafeArea({0, 0, 1080, 2340});
        engine.RunFrames(1);
        EXPECT_NEAR(rt->OffsetMax().y, 0.0f, 1e-3);
    }
}

namespace {
// Real time set by the test, one value per frame.
class ClockBackend : public HeadlessBackend {
public:
    double now = 0.0;
    double NowSeconds() override { return now; }
    double FrameDelta(double realDelta) override { return realDelta; }
};

struct FpsRig {
    ClockBackend* clock;
    Engine engine;
    TextLabel* label;
    ShowFPS* fps;

    // The engine's unique_ptr owns the clock; the raw pointer is kept to set the time and is good
    // only while the engine lives. The clock must be declared before the engine, as members are
    // initialised in that order.
    FpsRig()
        : clock(new ClockBackend), engine(std::unique_ptr<IBackend>(clock)) {
        auto* g = GameObject::Create("FPS");
        label = g->AddComponent<TextLabel>();
        fps = g->AddComponent<ShowFPS>();
        fps->FPSText = label;
        fps->UpdateInterval = 0.45f;
    }
    // 30 frames, the first at time 0 (the frame that starts the counter) and the last at 0.5 s.
    void ThirtyFramesInHalfASecond() {
        for (int i = 0; i < 30; ++i) {
            // Frames 0 to 28 spread over 0.44 s, short of the 0.45 s interval, so the frame at 0.5
            // s alone writes the label.
            clock->now = i < 29 ? 0.44 * i / 28.0 : 0.5;
            engine.Step();
        }
    }
};
} // namespace

TEST_F(ScreenAdaptTest, ShowFpsWritesEitherModeOncePerInterval) {
    {
        FpsRig rig;
        rig.ThirtyFramesInHalfASecond();
        // 30 frames / 0.5 s = 60, and 1000 / 60 = 16.67 ms a frame.
        EXPECT_EQ(rig.label->Text(), "60.00, 16.67ms");
        EXPECT_FLOAT_EQ(rig.fps->FPS, 60.0f);
        EXPECT_EQ(rig.fps->Frames, 0);
        EXPECT_DOUBLE_EQ(rig.fps->LastInterval, 0.5);
        // Inside the next interval the label keeps its text.
        rig.clock->now = 0.6;
        rig.engine.Step();
        EXPECT_EQ(rig.label->Text(), "60.00, 16.67ms");
        EXPECT_EQ(rig.fps->Frames, 1);
    }
    {
        FpsRig rig;
        rig.fps->FPSShowMode = ShowFPS::ShowMode::FPSNumber;
        rig.ThirtyFramesInHalfASecond();
        EXPECT_EQ(rig.label->Text(), "FPS:60");
    }
    {
        FpsRig rig;
        rig.fps->FPSShowMode = ShowFPS::ShowMode::FPSNumber;
        // The frame before the last is at 0.46 * 13 / 14 = 0.427 s, still inside the interval, so
        // the label is written just once.
        for (int i = 0; i < 15; ++i) { // 14 frames over 0.46 s after the first: 15 / 0.46 = 32.6
            rig.clock->now = 0.46 * i / 14.0;
            rig.engine.Step();
        }
        EXPECT_EQ(rig.label->Text(), "FPS:33"); // rounded up
    }
}

TEST_F(ScreenAdaptTest, ShowFpsWithoutLabelCountsNothing) {
    FpsRig rig;
    rig.fps->FPSText = nullptr;
    rig.ThirtyFramesInHalfASecond();
    EXPECT_EQ(rig.fps->Frames, 0);
    EXPECT_FLOAT_EQ(rig.fps->FPS, 0.0f);
}

TEST_F(ScreenAdaptTest, EmptyGraphicsDrawsNothingButTakesPresses) {
    Engine engine;
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* area = GameObject::Create("Area", canvas);
    area->AddComponent<RectTransform>()->StretchToParent();
    auto* graphic = area->AddComponent<Tovrin::Core::EmptyGraphics>();
    EXPECT_FALSE(graphic->DrawsGeometry());
    EXPECT_EQ(HitTester::Find({450, 975}), area);
    auto* headless = dynamic_cast<HeadlessBackend*>(&engine.Backend());
    ASSERT_NE(headless, nullptr);
    PixelBuffer shot = headless->Capture(engine);
    // The pixel under the press is still opaque black, so the hit at the same point came from the
    // rectangle, not from anything drawn.
    EXPECT_EQ(shot.At(450, 975), (Rgba8{0, 0, 0, 255}));
}
