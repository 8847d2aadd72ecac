// Which frames change the picture (so a window draws them) and how long an idle loop may sleep.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/RoutineWaits.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "engine/Time.h"
#include "engine/render/Toast.h"

using namespace engine;

namespace {

Routine WaitThenEnd(double seconds) { co_await WaitForSeconds{seconds}; }

Routine EveryFrame() {
    for (;;) co_await NextFrame{};
}

class Host : public Component {};

struct Idle : ::testing::Test {
    Engine engine;
    GameObject* object = GameObject::Create("thing");
    AnimationPlayer* player = object->AddComponent<AnimationPlayer>();

    void SetUp() override {
        AnimationClip blink("blink", 0.1f);
        blink.Float("", "localScale.x", {{0.0f, 1.0f}, {0.1f, 2.0f}});
        player->AddClip(std::move(blink));
        engine.RunFrames(3); // Awake, Start and the first drawing are behind us
        Toast::Clear();
    }
    // Past the change and the quiet frames after it.
    void Settle() { engine.RunFrames(1 + Engine::kSettleFrames); }
};

constexpr double kForever = std::numeric_limits<double>::infinity();

// Nothing due: a window sleeps until its next event, once a few quiet frames have let any
// hand-over between Updates settle. Headless frames still step 1/60 s each.
TEST_F(Idle, AFrameWhereNothingHappensChangesNothingAndSleepsUntilTheNextEventOnceSettled) {
    engine.RequestRedraw();
    engine.Step();
    for (int i = 0; i < Engine::kSettleFrames; ++i) {
        EXPECT_DOUBLE_EQ(engine.IdleWaitSeconds(), i == 0 ? 0.0 : Engine::kPollSeconds) << "frame " << i;
        engine.Step();
        EXPECT_FALSE(engine.FrameChanged());
    }
    EXPECT_EQ(engine.IdleWaitSeconds(), kForever);
    const double before = engine.Time();
    engine.RunFrames(30);
    EXPECT_DOUBLE_EQ(engine.DeltaTime(), 1.0 / 60.0);
    EXPECT_NEAR(engine.Time() - before, 0.5, 1e-9);
    engine.Quit(); // a quit is never slept over
    EXPECT_DOUBLE_EQ(engine.IdleWaitSeconds(), 0.0);
}

struct ChangeCase {
    const char* name;
    std::function<void(Idle&)> cause;
};

class FrameChange : public Idle, public ::testing::WithParamInterface<ChangeCase> {};

// Each cause changes the frame it happens in; the frame after it is idle again.
TEST_P(FrameChange, IsSeenInItsFrameAndNotAfter) {
    GetParam().cause(*this);
    engine.Step();
    EXPECT_TRUE(engine.FrameChanged());
    EXPECT_DOUBLE_EQ(engine.IdleWaitSeconds(), 0.0);
    engine.RunFrames(20);
    engine.Step();
    EXPECT_FALSE(engine.FrameChanged());
}

const ChangeCase kChanges[] = {
    {"Input", [](Idle& t) { t.engine.GetInput().QueuePressObject(t.object); }},
    {"TaskContinuation", [](Idle&) { MainThreadQueue::Post([] {}); }},
    {"NewComponentStarts", [](Idle& t) { GameObject::Create("new", t.object)->AddComponent<Host>(); }},
    {"AnimationPlays", [](Idle& t) { t.player->Play("blink"); }},
    {"Destruction", [](Idle&) { Object::Destroy(GameObject::Create("gone")); }},
    {"RedrawAsked", [](Idle& t) { t.engine.RequestRedraw(); }},
    {"ToastShownAndGone", [](Idle&) { Toast::Show("hello", 0.2); }},
    {"RoutineResumes", [](Idle& t) { t.object->AddComponent<Host>()->StartCoroutine(WaitThenEnd(0.05)); }},
};

INSTANTIATE_TEST_SUITE_P(Engine, FrameChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Idle, TheIdleSleepEndsAtTheNextTimedRoutineAndScalesWithTime) {
    auto* host = object->AddComponent<Host>();
    host->StartCoroutine(WaitThenEnd(0.5));
    Settle();
    EXPECT_FALSE(engine.FrameChanged());
    const double left = engine.IdleWaitSeconds();
    EXPECT_GT(left, 0.0);
    EXPECT_LT(left, 0.5);
    engine.SetTimeScale(0.5); // half speed: the same game time takes twice as long
    EXPECT_NEAR(engine.IdleWaitSeconds(), 2 * left, 1e-9);
    engine.SetTimeScale(0.0); // paused: nothing is due
    EXPECT_EQ(engine.IdleWaitSeconds(), kForever);
}

// What else bounds the sleep: a timer counted in Update asks for its wake-up each frame (the
// ask lasts one frame); a routine polling a condition another thread may fulfil is looked at
// every kPollSeconds; a routine awaiting a task is woken by the task's landing and polls nothing.
class Timer : public Component {
public:
    double left = 2.0;
    void Update() override {
        left -= Time::deltaTime();
        if (left > 0) Engine::Current().WakeIn(left);
    }
};

TEST_F(Idle, TimersInUpdateAndPolledConditionsBoundTheSleepAndAwaitedTasksDoNot) {
    auto* timer = object->AddComponent<Timer>();
    Settle();
    EXPECT_NEAR(engine.IdleWaitSeconds(), timer->left, 1e-9);
    timer->SetEnabled(false);
    Settle();
    EXPECT_EQ(engine.IdleWaitSeconds(), kForever);

    auto* host = object->AddComponent<Host>();
    TaskCompletionSource<int> source;
    host->StartCoroutine([](Task<int> task) -> Routine { (void)co_await std::move(task); }(source.GetTask()));
    Settle();
    EXPECT_EQ(engine.IdleWaitSeconds(), kForever);

    std::atomic<bool> done{false};
    host->StartCoroutine(
        [](std::atomic<bool>* flag) -> Routine { co_await WaitUntil{[flag] { return flag->load(); }}; }(&done));
    Settle();
    EXPECT_DOUBLE_EQ(engine.IdleWaitSeconds(), Engine::kPollSeconds);
    done = true;
    source.SetResult(1);
    Settle();
    EXPECT_EQ(engine.IdleWaitSeconds(), kForever);
}

TEST_F(Idle, ARoutineWaitingEveryFrameKeepsEveryFrameChanged) {
    object->AddComponent<Host>()->StartCoroutine(EveryFrame());
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        EXPECT_TRUE(engine.FrameChanged()) << "frame " << i;
    }
}

std::atomic<int> gWakes{0};
void CountWake() { ++gWakes; }

// A window sleeps until its next event: work posted from a background thread must wake it, work
// posted on the main thread keeps the loop from sleeping instead.
TEST_F(Idle, WorkPostedFromAnotherThreadWakesTheLoopAndMainThreadWorkKeepsItAwake) {
    gWakes = 0;
    MainThreadQueue::SetWakeHook(&CountWake);
    std::thread([] { MainThreadQueue::Post([] {}); }).join();
    EXPECT_EQ(gWakes.load(), 1);
    MainThreadQueue::Post([] {});
    EXPECT_EQ(gWakes.load(), 1);
    EXPECT_DOUBLE_EQ(engine.IdleWaitSeconds(), 0.0); // two items wait for the next frame
    MainThreadQueue::SetWakeHook(nullptr);
    engine.Step();
    EXPECT_TRUE(engine.FrameChanged());
}

} // namespace
