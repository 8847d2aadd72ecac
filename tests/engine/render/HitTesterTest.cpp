// Pointer hit tests: views before the world, topmost first, blocking, and buttons.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PointerHandlers.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/ViewGroup.h"

using namespace engine;

namespace {
// Asks what lies under a screen point, in views and in the world, and checks that presses and
// clicks follow the same answer. The fixture sets up a main camera and one canvas, and its helpers
// place images in design pixels and colliders in world units. Px turns a design point into the
// screen point that HitTester::Find and the queued pointer input take. Queued input is handled
// when frames run, so tests run frames before they look at the counts.
class CountPresses : public Component, public IPointerDownHandler {
public:
    int presses = 0;
    void OnPointerDown(const PointerEventData&) override { ++presses; }
};

// A 900 x 1950 screen; the camera shows 10 world units of height, so 195 pixels per unit.
class HitTesterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->isMain = true;
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override { Screen::Reset(); }

    GameObject* MakeCanvas(const char* name, int order) {
        auto* g = GameObject::Create(name);
        g->AddComponent<Canvas>()->sortingOrder = order;
        g->AddComponent<RectTransform>();
        return g;
    }
    // An image of size w x h centred at (x, y) in design pixels (lower-left origin).
    GameObject* MakeImage(const char* name, GameObject* parent, float x, float y, float w, float h) {
        auto* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // With both anchors on the parent's lower-left corner, the position counts from that
        // corner and sizeDelta is the full size. For a nested image the corner is that of its
        // parent image, not of the canvas.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        g->AddComponent<Image>();
        return g;
    }
    GameObject* MakeCollider(const char* name, float x, float y, float z = 0) {
        auto* g = GameObject::Create(name);
        g->GetTransform().localPosition = {x, y, z};
        g->AddComponent<BoxCollider2D>();
        return g;
    }
    // Screen pixels (y down) of a design point.
    static Vec2 Px(float x, float y) { return {x, 1950 - y}; }

    Engine engine;
    GameObject* canvas = nullptr;
};
} // namespace

TEST_F(HitTesterTest, ViewsComeBeforeWorldAndTheWorldIsReachedAroundThem) {
    GameObject* cell = MakeCollider("cell", 0, 0);
    GameObject* button = MakeImage("button", canvas, 450, 975, 100, 100);
    EXPECT_EQ(HitTester::Find(Px(450, 975)), button);
    // Beside the button, still inside the 1-unit cell (195 px wide around the centre).
    EXPECT_EQ(HitTester::Find(Px(450 + 80, 975)), cell);
    // 350 pixels left of the centre, well past the cell's half width of 97.5 and the button's 50.
    EXPECT_EQ(HitTester::Find(Px(100, 100)), nullptr);
}

TEST_F(HitTesterTest, TopmostElementWins) {
    GameObject* back = MakeImage("back", canvas, 450, 975, 300, 300);
    GameObject* front = MakeImage("front", canvas, 450, 975, 100, 100);
    EXPECT_EQ(HitTester::Find(Px(450, 975)), front);
    // 100 pixels from the centre: outside the front image's half width of 50, inside the back
    // one's 150.
    EXPECT_EQ(HitTester::Find(Px(350, 975)), back);
    // A child is drawn after its parent, so it is hit first.
    GameObject* child = MakeImage("child", back, 150, 150, 20, 20);
    // The child sits at the middle of back, under this very point, but front is a later sibling of
    // back and covers back's children too.
    EXPECT_EQ(HitTester::Find(Px(450, 975)), front);
    // 140 pixels off the centre on both axes, still inside back and far from the 20-pixel child.
    EXPECT_EQ(HitTester::Find(Px(450 - 140, 975 - 140)), back);
    (void)child;
    // A canvas of a higher sorting order lies over one made later.
    GameObject* overlay = MakeCanvas("Overlay", 10);
    GameObject* top = MakeImage("top", overlay, 450, 975, 50, 50);
    GameObject* later = MakeCanvas("Later", 0);
    MakeImage("under", later, 450, 975, 50, 50);
    // Sorting order 10 beats 0, although the other canvas was created afterwards.
    EXPECT_EQ(HitTester::Find(Px(450, 975)), top);
}

TEST_F(HitTesterTest, BlockingMaskStopsPressesToEverythingBelow) {
    GameObject* cell = MakeCollider("cell", 0, 0);
    auto* handler = cell->AddComponent<CountPresses>();
    MakeImage("button", canvas, 450, 975, 100, 100);
    GameObject* mask = MakeImage("mask", canvas, 450, 975, 900, 1950);
    mask->GetComponent<Image>()->color = Color::Clear(); // invisible, still blocking
    EXPECT_EQ(HitTester::Find(Px(450, 975)), mask);
    EXPECT_EQ(HitTester::Find(Px(450 + 80, 975)), mask);

    engine.GetInput().QueuePointer(Px(450 + 80, 975), true);
    engine.RunFrames(1);
    EXPECT_EQ(handler->presses, 0);

    mask->SetActive(false);
    // The pointer is still down from the masked press. Without this release the next line would
    // not be a new press.
    engine.GetInput().QueuePointer(Px(450 + 80, 975), false);
    engine.GetInput().QueuePointer(Px(450 + 80, 975), true);
    engine.RunFrames(3);
    EXPECT_EQ(handler->presses, 1);
}

TEST_F(HitTesterTest, ElementsThatAreNotTargetsLetPressesThrough) {
    GameObject* cell = MakeCollider("cell", 0, 0);
    struct Case {
        const char* name;
        void (*change)(GameObject* panel);
    };
    const Case cases[] = {
        {"not a press target", [](GameObject* p) { p->GetComponent<Image>()->raycastTarget = false; }},
        {"group does not block", [](GameObject* p) { p->AddComponent<ViewGroup>()->blocksRaycasts = false; }},
        {"inactive", [](GameObject* p) { p->SetActive(false); }},
        {"image disabled", [](GameObject* p) { p->GetComponent<Image>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh panel for each case, so that the changes do not add up.
        GameObject* panel = MakeImage("panel", canvas, 450, 975, 900, 1950);
        // Proves that the panel covers the cell before the change; otherwise the check after it
        // would show nothing.
        EXPECT_EQ(HitTester::Find(Px(450, 975)), panel);
        c.change(panel);
        EXPECT_EQ(HitTester::Find(Px(450, 975)), cell);
        Object::Destroy(panel);
        engine.RunFrames(1);
    }
}

TEST_F(HitTesterTest, WorldCollidersNearestToTheCameraFirstThroughTheCamera) {
    GameObject* far = MakeCollider("far", 0, 0, 1);
    GameObject* near = MakeCollider("near", 0, 0, -1);
    // Both colliders cover the point, and the lower z is the nearer one: -1 wins over 1.
    EXPECT_EQ(HitTester::Find(Px(450, 975)), near);
    near->SetActive(false);
    EXPECT_EQ(HitTester::Find(Px(450, 975)), far);
    // Moving the camera moves what is under a point: one unit right is 195 pixels.
    GameObject* right = MakeCollider("right", 1, 0);
    // With the camera at x = 1 the screen centre shows the middle of right. The collider at x = 0
    // now ends 97.5 pixels to the left of it.
    Camera::Main()->gameObject().GetTransform().localPosition = {1, 0, -10};
    EXPECT_EQ(HitTester::Find(Px(450, 975)), right);
    // A layer the camera does not draw is not hit.
    right->SetLayer(3);
    // The mask has one bit per layer, and this clears bit 3 alone. The collider that is still
    // drawn is not under the point, so nothing is hit.
    Camera::Main()->cullingMask = ~(1u << 3);
    EXPECT_EQ(HitTester::Find(Px(450, 975)), nullptr);
}

TEST_F(HitTesterTest, ButtonClicksReachListenersOnlyWhileInteractable) {
    GameObject* g = MakeImage("button", canvas, 450, 975, 200, 100);
    auto* button = g->AddComponent<Button>();
    int clicks = 0, downs = 0, ups = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPointerDown.AddListener([&] { ++downs; });
    button->onPointerUp.AddListener([&] { ++ups; });
    auto press = [&](Vec2 down, Vec2 up) {
        engine.GetInput().QueuePointer(down, true);
        engine.GetInput().QueuePointer(up, false);
        engine.RunFrames(2);
    };
    // The pointer moves 10 by 5 pixels between down and up but stays on the 200 x 100 button, so
    // it is a click.
    press(Px(450, 975), Px(460, 980));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    press(Px(450, 975), Px(10, 10)); // released elsewhere: no click
    EXPECT_EQ(clicks, 1);
    // The release is still told to the button that was pressed, even though it happened elsewhere.
    EXPECT_EQ(ups, 2);

    // The group sits on the canvas, above the button, so its flag reaches the button through the
    // parent chain.
    auto* group = canvas->AddComponent<ViewGroup>();
    group->interactable = false;
    press(Px(450, 975), Px(450, 975));
    EXPECT_EQ(clicks, 1);
    // Both downs come from the first two presses; the press under the disabled group added none.
    EXPECT_EQ(downs, 2); // no press feedback either
    group->interactable = true;
    // With the group enabled again, the button's own flag is enough to stop the click.
    button->interactable = false;
    press(Px(450, 975), Px(450, 975));
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    // Taps the object itself instead of a screen point, and the click arrives through the same
    // listener once frames run.
    engine.GetInput().QueueTapObject(g);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 2);
}
