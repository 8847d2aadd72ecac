// Pointer delivery: presses by object and by point, handlers up the hierarchy, clicks.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PointerHandlers.h"

using namespace engine;

namespace {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back(Name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(Name() + " up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(Name() + " click"); }
};

struct InputTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    Button* Make(const char* name, GameObject* parent = nullptr) {
        auto* b = GameObject::Create(name, parent)->AddComponent<Button>();
        b->log = &log;
        return b;
    }
};

TEST_F(InputTest, TapDeliversDownThenUpAndClickOverTwoFrames) {
    Button* b = Make("b");
    engine.GetInput().QueueTapObject(&b->gameObject());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b down"}));
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b down", "b up", "b click"}));
}

TEST_F(InputTest, HandlerOnAParentReceivesPressesOnAChild) {
    Button* parent = Make("parent");
    auto* child = GameObject::Create("label", &parent->gameObject());
    engine.GetInput().QueueTapObject(child);
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent down", "parent up", "parent click"}));
}

TEST_F(InputTest, HitTesterRoutesPointsAndReleaseElsewhereIsNoClick) {
    Button* left = Make("left");
    Button* right = Make("right");
    engine.GetInput().SetHitTester([&](Vec2 p) { return &(p.x < 100 ? left : right)->gameObject(); });
    engine.GetInput().QueuePointer({50, 10}, true);
    engine.GetInput().QueuePointer({150, 10}, false);
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "left up"}));
}

TEST_F(InputTest, DisabledHandlersAndInactiveObjectsGetNothing) {
    Button* b = Make("b");
    b->SetEnabled(false);
    engine.GetInput().QueueTapObject(&b->gameObject());
    engine.RunFrames(2);
    b->SetEnabled(true);
    b->gameObject().SetActive(false);
    engine.GetInput().QueueTapObject(&b->gameObject());
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, KeyStateLastsOneFrame) {
    engine.GetInput().QueueKey(KeyCode::F1, true);
    engine.Step();
    EXPECT_TRUE(engine.GetInput().GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(engine.GetInput().GetKey(KeyCode::F1));
    engine.Step();
    EXPECT_FALSE(engine.GetInput().GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(engine.GetInput().GetKey(KeyCode::F1));
}

TEST_F(InputTest, MovesOfAHeldPointerFollowItInOrderAndABurstIsOneEvent) {
    Input& input = engine.GetInput();
    input.QueuePointerMove({5, 5}); // not held: the position stays where it was
    engine.Step();
    EXPECT_EQ(input.PointerPosition(), (Vec2{0, 0}));
    input.QueuePointer({10, 10}, true);
    input.QueuePointerMove({10, 30});
    input.QueuePointerMove({10, 50});
    engine.Step();
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 10})) << "one pointer event a frame: the press first";
    engine.Step();
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 50})) << "the burst of moves arrives as its last point";
    EXPECT_TRUE(input.PointerHeld());
}

TEST_F(InputTest, WheelNotchesLastOneFrame) {
    Input& input = engine.GetInput();
    input.QueueWheel(1.0f);
    input.QueueWheel(2.0f);
    engine.Step();
    EXPECT_EQ(input.WheelDelta(), 3.0f);
    engine.Step();
    EXPECT_EQ(input.WheelDelta(), 0.0f);
}

TEST_F(InputTest, APressTakenOverByADragIsReleasedButNotClicked) {
    Button* b = Make("b");
    Input& input = engine.GetInput();
    input.SetHitTester([&](Vec2) { return &b->gameObject(); });
    for (bool cancel : {true, false}) {
        log.clear();
        input.QueuePointer({10, 10}, true);
        engine.Step();
        EXPECT_EQ(input.Pressed(), &b->gameObject());
        if (cancel) input.CancelPressClick();
        input.QueuePointer({10, 10}, false);
        engine.Step();
        EXPECT_EQ(log, cancel ? (std::vector<std::string>{"b down", "b up"})
                              : (std::vector<std::string>{"b down", "b up", "b click"}));
        EXPECT_EQ(input.Pressed(), nullptr);
    }
}

} // namespace

namespace {

// A component that resets its state in Start, as scene managers do.
class ResetsOnStart : public engine::Component, public engine::IPointerDownHandler {
public:
    bool pressed = false;
    void OnPointerDown(const engine::PointerEventData&) override { pressed = true; }

protected:
    void Start() override { pressed = false; }
};

TEST(InputOrder, APressOnTheFirstFrameArrivesAfterStart) {
    engine::Engine engine;
    auto* c = engine::GameObject::Create("fresh")->AddComponent<ResetsOnStart>();
    engine.GetInput().QueuePressObject(&c->gameObject());
    engine.Step();
    EXPECT_TRUE(c->pressed);
}

} // namespace
