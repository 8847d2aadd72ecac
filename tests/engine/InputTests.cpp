// Pointer delivery: presses by object and by point, handlers up the hierarchy, clicks.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerHandlers.h"

using namespace engine;

namespace {

// Feeds pointer, key, wheel and controller input through the engine's queue and checks what
// arrives after each Step. Queued input has no effect until a Step takes it, and a press and its
// release arrive in separate frames. Button writes its object's name and the call to a log shared
// with the test, so a single comparison covers receiver, order and absence of extra calls. Its log
// pointer must be set before any event reaches it, which Make does. The later tests build their
// own Engine and read key, button and device state back through Input's getters.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back(Name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(Name() + " up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(Name() + " click"); }
};

// Members are destroyed in reverse order, so log goes before engine. Button must therefore not log
// from calls made during engine shutdown, such as OnDisable or OnDestroy.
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
    // One tap queues both a press and a release. The first Step delivers only the press; the
    // second delivers the release, with the click after it.
    engine.GetInput().QueueTapObject(&b->gameObject());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b down"}));
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b down", "b up", "b click"}));
}

TEST_F(InputTest, HandlerOnAParentReceivesPressesOnAChild) {
    Button* parent = Make("parent");
    auto* child = GameObject::Create("label", &parent->gameObject());
    // The label has no handler of its own, so the press climbs to the nearest parent that has one,
    // and the log names the parent.
    engine.GetInput().QueueTapObject(child);
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent down", "parent up", "parent click"}));
}

TEST_F(InputTest, HitTesterRoutesPointsAndReleaseElsewhereIsNoClick) {
    Button* left = Make("left");
    Button* right = Make("right");
    // Points with x below 100 hit left, the others right. The press at 50 goes to left; the
    // release at 150 is over right, yet left gets the up because it took the press. Right gets
    // nothing, and no click follows.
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
    // Enabled again before the object is switched off, so the second tap tests the inactive object
    // alone.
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
    // With no release queued the key stays held, while the down edge is gone after one frame.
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
    // These moves are not folded into the press queued before them, otherwise the press would land
    // at a point the pointer had not reached yet.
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
    // Notches queued before the same Step add up, 1 + 2 = 3, and the sum returns to zero in the
    // next frame.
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
    // The cancelled round runs first, so the second one also shows that a cancel does not carry
    // over to the next press.
    for (bool cancel : {true, false}) {
        log.clear();
        input.QueuePointer({10, 10}, true);
        engine.Step();
        EXPECT_EQ(input.Pressed(), &b->gameObject());
        // The cancel has to fall between the delivered press and its release. It drops only the
        // click: the button still gets its up, and Pressed is cleared either way.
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
    // Would wipe out a press delivered earlier in the same frame, which makes the order visible in
    // the flag.
    void Start() override { pressed = false; }
};

TEST(InputOrder, APressOnTheFirstFrameArrivesAfterStart) {
    engine::Engine engine;
    auto* c = engine::GameObject::Create("fresh")->AddComponent<ResetsOnStart>();
    // Queued before the object has had its first frame, so a single Step has to run Start and
    // deliver the press, in that order.
    engine.GetInput().QueuePressObject(&c->gameObject());
    engine.Step();
    EXPECT_TRUE(c->pressed);
}

} // namespace

namespace {

// Controller buttons and the stick, the held key's repeat, and which device was used last.
TEST(PadInput, TheStickHoldsTheDPadWithSomeSlackAndAPadPulledOutLetsGoOfEverything) {
    engine::Engine engine;
    engine::Input& input = engine.GetInput();
    input.QueuePadConnected(true);
    // The stick presses at one line and releases at a lower one: 0.6 presses, 0.4 still holds, 0.3
    // lets go. The gap keeps a stick resting near one line from pressing over and over.
    input.QueueStick({0.6f, 0.0f});
    engine.Step();
    EXPECT_EQ(input.PadCount(), 1);
    EXPECT_TRUE(input.GetPadButtonDown(engine::PadButton::DPadRight));
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Pad);
    // Back towards the middle, still past the release line: held, not pressed again.
    input.QueueStick({0.4f, 0.0f});
    engine.Step();
    EXPECT_TRUE(input.GetPadButton(engine::PadButton::DPadRight));
    EXPECT_FALSE(input.GetPadButtonDown(engine::PadButton::DPadRight));
    // One stick event can change two directions: x falls to 0.3 and releases right, while y at
    // -0.7 presses down. Negative y is down.
    input.QueueStick({0.3f, -0.7f});
    engine.Step();
    EXPECT_FALSE(input.GetPadButton(engine::PadButton::DPadRight));
    EXPECT_TRUE(input.GetPadButtonDown(engine::PadButton::DPadDown));
    // The d-pad's own button and the stick are one: letting go of one leaves it held.
    input.QueuePadButton(engine::PadButton::DPadDown, true);
    input.QueueStick({0.0f, 0.0f});
    engine.Step();
    EXPECT_TRUE(input.GetPadButton(engine::PadButton::DPadDown));
    // Two controllers, one pulled out while a button is held: it sends no release.
    input.QueuePadConnected(true);
    input.QueuePadButton(engine::PadButton::A, true);
    // The call does not say which controller left, so every held button is let go, even though one
    // controller remains. It is queued after A's press and taken in the same Step, so A ends up
    // released too.
    input.QueuePadConnected(false);
    engine.Step();
    EXPECT_EQ(input.PadCount(), 1);
    EXPECT_FALSE(input.GetPadButton(engine::PadButton::DPadDown));
    EXPECT_FALSE(input.GetPadButton(engine::PadButton::A));
}

TEST(PadInput, AHeldKeyOrButtonRepeatsAfterTheDelayThenAtEachInterval) {
    engine::Engine engine; // headless: 1/60 s a frame
    engine::Input& input = engine.GetInput();
    input.QueueKey(engine::KeyCode::Down, true);
    input.QueuePadButton(engine::PadButton::DPadLeft, true);
    std::vector<int> keyFrames, padFrames;
    for (int frame = 0; frame < 60; ++frame) { // one second held
        engine.Step();
        if (input.GetKeyRepeat(engine::KeyCode::Down)) keyFrames.push_back(frame);
        if (input.GetPadButtonRepeat(engine::PadButton::DPadLeft)) padFrames.push_back(frame);
    }
    // Down at 0; due again at 0.4 s (frame 24) and every 0.12 s (7.2 frames) after.
    EXPECT_EQ(keyFrames, (std::vector<int>{0, 24, 32, 39, 46, 53}));
    // Keys and controller buttons share the same delay and interval.
    EXPECT_EQ(padFrames, keyFrames);
    input.QueueKey(engine::KeyCode::Down, false);
    engine.Step();
    engine.Step();
    EXPECT_FALSE(input.GetKeyRepeat(engine::KeyCode::Down));
}

TEST(PadInput, TheLastDeviceUsedIsTheOneThatPressedLast) {
    engine::Engine engine;
    engine::Input& input = engine.GetInput();
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Pointer); // nothing used yet: no ring
    // One row: what labels a failure, use queues the input, and device is the answer expected
    // after one Step.
    struct Case {
        const char* what;
        std::function<void(engine::Input&)> use;
        engine::InputDevice device;
    };
    // The rows share one engine and build on each other, so their order matters. Shift expects
    // Pointer only because the press before it left that device in place; placed right after the
    // Tab row it would have to expect Keys.
    const Case cases[] = {
        {"a key", [](engine::Input& in) { in.QueueKey(engine::KeyCode::Tab, true); }, engine::InputDevice::Keys},
        {"a press",
         [](engine::Input& in) {
             in.QueuePointer({1, 1}, true);
         },
         engine::InputDevice::Pointer},
        // Shift alone is on the way to Shift+Tab or a pan: it changes nothing yet.
        {"shift", [](engine::Input& in) { in.QueueKey(engine::KeyCode::Shift, true); }, engine::InputDevice::Pointer},
        {"a button", [](engine::Input& in) { in.QueuePadButton(engine::PadButton::B, true); },
         engine::InputDevice::Pad},
        {"the wheel", [](engine::Input& in) { in.QueueWheel(1); }, engine::InputDevice::Pointer},
        {"the stick",
         [](engine::Input& in) {
             in.QueueStick({0, 1});
         },
         engine::InputDevice::Pad},
    };
    for (const Case& c : cases) {
        c.use(input);
        engine.Step();
        EXPECT_EQ(input.LastDevice(), c.device) << c.what;
    }
}

} // namespace
