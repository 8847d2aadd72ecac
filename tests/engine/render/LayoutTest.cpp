// Anchor arithmetic of view rectangles and canvas scaling.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// Checks the rectangle arithmetic from the inside out: first one element against a given parent
// size, then the design-to-screen scale, then both together on a live canvas, and last the safe
// area cut from the screen. Expected values are worked out by hand from a lower-left origin.
// Screen holds static state that the canvas scale depends on, so the fixture resets it on both
// sides of each test.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    Engine engine;
};

// These checks don't stop the test, so a wrong rectangle reports each wrong field. Failures point
// at this helper, which is why looping callers add a SCOPED_TRACE.
void ExpectRect(Rect r, Rect expected) {
    EXPECT_FLOAT_EQ(r.x, expected.x);
    EXPECT_FLOAT_EQ(r.y, expected.y);
    EXPECT_FLOAT_EQ(r.width, expected.width);
    EXPECT_FLOAT_EQ(r.height, expected.height);
}
} // namespace

TEST_F(LayoutTest, RectInParentFollowsAnchorsPivotAndOffsets) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Size is the anchor span plus sizeDelta, and the pivot point sits at the same fraction of the
    // span, moved by the position. Stretched: width 900 - 40 = 860, pivot at x 450, so the left
    // edge is 450 - 0.5 * 860 = 20.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {400, 975, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {410, 955, 100, 50}},
        {"lower-left pivot at top-right anchor", {1, 1}, {1, 1}, {0, 0}, {-100, -60}, {100, 60}, {800, 1940, 100, 60}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 860, 2000 - 100}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0, 900, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = GameObject::Create("e");
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        ExpectRect(rt->RectInParent({900, 2000}), c.expected);
    }
}

TEST_F(LayoutTest, OffsetsRoundTripThroughPositionAndSize) {
    auto* rt = GameObject::Create("e")->AddComponent<RectTransform>();
    rt->StretchToParent();
    // An off-centre pivot makes position and size depend on each other: these offsets give size
    // (-68, -112) and position (-8.4, -55.6). Setting the second offset must leave the first where
    // it was.
    rt->pivot = {0.3f, 0.8f};
    rt->SetOffsetMin({12, 34});
    rt->SetOffsetMax({-56, -78});
    EXPECT_FLOAT_EQ(rt->OffsetMin().x, 12);
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, 34);
    EXPECT_FLOAT_EQ(rt->OffsetMax().x, -56);
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -78);
    ExpectRect(rt->RectInParent({900, 1950}), {12, 34, 900 - 12 - 56, 1950 - 34 - 78});
}

TEST_F(LayoutTest, CanvasScalesDesignPixelsToTheScreen) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({900, 1950}, {900, 1950}, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({450, 975}, {900, 1950}, 0.5f), 0.5f);
    // A weight of 0 follows the width alone, 1080 / 900, and 1 the height alone. The last
    // argument, 0 here, switches off the limit that keeps part of the design's height visible.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {900, 1950}, 0.0f, 0.0f), 1.2f);
    EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1920}, {900, 1950}, 1.0f, 0.0f), 1920.0f / 1950.0f, 1e-6);
    // Twice as wide and half as tall: the blend alone keeps scale 1 ...
    EXPECT_NEAR(Canvas::ScaleFactorFor({1800, 975}, {900, 1950}, 0.5f, 0.0f), 1.0f, 1e-6);
    // ... which would show half the design's height: the canvas keeps 87 % of it on screen.
    EXPECT_NEAR(Canvas::ScaleFactorFor({1800, 975}, {900, 1950}, 0.5f), 975.0f / (1950.0f * 0.87f), 1e-6);
    // The blend would be about 0.72, but 87 % of the height is 1696.5 design pixels, so the limit
    // of 720 / 1696.5, about 0.42, wins.
    EXPECT_NEAR(Canvas::ScaleFactorFor({1280, 720}, {900, 1950}, 0.5f), 720.0f / (1950.0f * 0.87f), 1e-6);
    // A phone a little wider than the design keeps the blend: enough of the height shows.
    EXPECT_NEAR(Canvas::ScaleFactorFor({360, 640}, {900, 1950}, 0.5f),
                Canvas::ScaleFactorFor({360, 640}, {900, 1950}, 0.5f, 0.0f), 1e-6);
}

TEST_F(LayoutTest, NestedElementsPlaceOnTheCanvasWithScale) {
    // Half the design size on both axes gives scale 0.5, yet the rectangles below stay in design
    // pixels: the canvas still measures 900 x 1950.
    Screen::SetSize(450, 975);
    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    EXPECT_FLOAT_EQ(canvas->Size().x, 900);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1950);

    auto* panel = GameObject::Create("Panel", canvasObject)->AddComponent<RectTransform>();
    panel->SetAnchors({0, 0}, {1, 0.5f}); // lower half
    panel->sizeDelta = {0, 0};
    auto* button = GameObject::Create("Button", &panel->gameObject())->AddComponent<RectTransform>();
    button->sizeDelta = {200, 100}; // centred in the panel
    // The panel is 900 x 975, so its centre is (450, 487.5); half the button's size is taken off
    // each way.
    ExpectRect(button->CanvasRect(), {350, 487.5f - 50, 200, 100});
    button->gameObject().GetTransform().localScale = {2, 2, 1}; // zooms about its pivot
    ExpectRect(button->CanvasRect(), {250, 487.5f - 100, 400, 200});
    EXPECT_EQ(button->GetCanvas(), canvas);
}

// On a touch screen the scale keeps the smallest button a finger's size; a portrait phone
// already fits that, a phone held sideways is scaled up past the fit, a desktop keeps the fit.
TEST_F(LayoutTest, TheCanvasKeepsItsSmallestButtonATouchTarget) {
    struct Case {
        const char* name;
        Vec2 screen;
        float touch; // Screen::TouchTargetPixels
        float scale;
    };
    // Both phone orientations blend to about 1.3; sideways the height limit cuts that to about
    // 0.69, which the touch floor then raises.
    const float fitLandscape = 1170.0f / (1950.0f * 0.87f);
    const Case cases[] = {
        {"phone upright", {1170, 2532}, 132, Canvas::ScaleFactorFor({1170, 2532}, {900, 1950}, 0.5f)},
        {"phone sideways", {2532, 1170}, 132, 132.0f / Canvas::kDefaultSmallestTarget},
        {"desktop window sideways", {2532, 1170}, 0, fitLandscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Screen::SetTouchTargetPixels(c.touch);
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5);
        // The static form gets only the screen size, so the touch target must come from Screen:
        // the two sideways cases differ in nothing else.
        EXPECT_NEAR(Canvas::DefaultScaleFor(c.screen), c.scale, 1e-5);
        EXPECT_GE(canvas->smallestTarget * canvas->ScaleFactor() + 1e-3f, c.touch);
    }
    EXPECT_GT(132.0f / Canvas::kDefaultSmallestTarget, fitLandscape) << "the sideways case must test the floor";
}

// Insets from the screen's edges become the safe area from its lower-left corner; insets that
// meet leave nothing.
TEST_F(LayoutTest, SafeAreaFromInsets) {
    struct Case {
        float top, right, bottom, left;
        Rect safe;
    };
    // The second case: x 141, y 63, width 2532 - 2 * 141, height 1170 - 63. Negative insets count
    // as 0. In the last, 800 + 800 exceeds 1170, so the height stops at 0 while y stays at the
    // bottom inset.
    const Case cases[] = {
        {0, 0, 0, 0, {0, 0, 2532, 1170}},          {0, 141, 63, 141, {141, 63, 2250, 1107}},
        {141, 0, 102, 0, {0, 102, 2532, 927}},     {-5, -5, -5, -5, {0, 0, 2532, 1170}},
        {800, 0, 800, 1500, {1500, 800, 1032, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << "," << c.right << "," << c.bottom << "," << c.left);
        ExpectRect(Screen::SafeAreaFromInsets(2532, 1170, c.top, c.right, c.bottom, c.left), c.safe);
    }
}
