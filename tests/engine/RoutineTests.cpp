// Routine waits, stopping, nesting and hosting.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TaskCompletionSource.h"
#include "tests/support/CapturedLog.h"

using namespace engine;

namespace {

class Host : public Component {};

// Members are initialised in the order they are declared, so the engine exists before Create and
// AddComponent run. It must stay first.
struct Fixture : ::testing::Test {
    Engine engine;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

// Counts how many steps ran; its destructor shows when the routine's frame is freed.
struct Tracker {
    int steps = 0;
    bool freed = false;
};
// Lives as a local in a coroutine, so its destructor runs when the body ends or when a suspended
// frame is destroyed. The shared pointer keeps the Tracker readable after the frame is gone.
struct FreeMark {
    std::shared_ptr<Tracker> t;
    ~FreeMark() { t->freed = true; }
};

// The parameters are taken by value because a coroutine copies them into its frame; a reference
// could dangle after the first suspension. A step count of 1 means it is waiting, 2 that the wait
// ended.
Routine Seconds(std::shared_ptr<Tracker> t, double s) {
    FreeMark mark{t};
    ++t->steps;
    co_await WaitForSeconds{s};
    ++t->steps;
}

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    auto t = std::make_shared<Tracker>();
    host->StartCoroutine(Seconds(t, 1.0));
    // No frame has been run yet, so this step was counted inside StartCoroutine itself.
    EXPECT_EQ(t->steps, 1);
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameAtOrPastTheDeadline) {
    // 1/60 s frames: 0.5 s is 30 frames.
    auto t = std::make_shared<Tracker>();
    host->StartCoroutine(Seconds(t, 0.5));
    // 29 frames make about 0.483 s, just short of the deadline.
    engine.RunFrames(29);
    EXPECT_EQ(t->steps, 1);
    // Two frames are allowed, because thirty added steps of 1/60 may come out a hair under 0.5 in
    // floating point.
    engine.RunUntil([&] { return t->steps == 2; }, 2);
    EXPECT_EQ(t->steps, 2);
    EXPECT_NEAR(engine.Time(), 0.5, 1.0 / 60 + 1e-9);
    EXPECT_TRUE(t->freed);
}

Routine Frames(std::shared_ptr<std::vector<std::uint64_t>> seen) {
    for (int i = 0; i < 3; ++i) {
        seen->push_back(Engine::Current().FrameCount());
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, NextFrameStepsOncePerFrame) {
    auto seen = std::make_shared<std::vector<std::uint64_t>>();
    host->StartCoroutine(Frames(seen));
    engine.RunFrames(5);
    // The 0 is recorded inside StartCoroutine, before any frame has run; the next two frames add 1
    // and 2. The third wait then ends the loop, so the remaining frames add nothing.
    EXPECT_EQ(*seen, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, StoppedMidWaitNeverRunsAgainAndIsFreed) {
    auto t = std::make_shared<Tracker>();
    RoutineToken token = host->StartCoroutine(Seconds(t, 0.1));
    engine.Step();
    host->StopCoroutine(token);
    // Freed inside StopCoroutine, without another frame being run.
    EXPECT_TRUE(t->freed);
    // 20 frames are about 0.33 s, well past the 0.1 s the routine was waiting for, so a wait still
    // pending would show as a second step.
    engine.RunFrames(20);
    EXPECT_EQ(t->steps, 1);
    host->StopCoroutine(token); // again: nothing
    // A default token, which belongs to no routine, is accepted too and does nothing.
    host->StopCoroutine(RoutineToken{});
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// The token exists only once StartCoroutine has returned, yet the body is already running by then.
// The routine therefore gets a shared slot and waits one frame before reading it, which gives the
// test time to fill it in.
Routine StopsItself(std::shared_ptr<Tracker> t, std::shared_ptr<RoutineToken> self) {
    FreeMark mark{t};
    co_await NextFrame{};
    ++t->steps;
    Engine::Current().Routines().Stop(*self);
    co_await NextFrame{}; // suspends once more, then the scheduler frees it
    ++t->steps;
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    auto t = std::make_shared<Tracker>();
    auto token = std::make_shared<RoutineToken>();
    *token = host->StartCoroutine(StopsItself(t, token));
    engine.RunFrames(5);
    // Only the step before the second wait counts. Stop lets the running code go on to its next
    // suspension, but it is never resumed from there.
    EXPECT_EQ(t->steps, 1);
    EXPECT_TRUE(t->freed);
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
    auto t = std::make_shared<Tracker>();
    host->StartCoroutine(Seconds(t, 0.1));
    object->SetActive(false);
    // SetActive frees the routine before it returns, and a new one is refused while the host is
    // inactive.
    EXPECT_TRUE(t->freed);
    EXPECT_THROW(host->StartCoroutine(Seconds(t, 0.1)), std::logic_error);
}

Routine Inner(std::shared_ptr<std::vector<std::string>> log) {
    log->push_back("inner start");
    co_await NextFrame{};
    log->push_back("inner end");
}
Routine Outer(std::shared_ptr<std::vector<std::string>> log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsAndResumesItsCaller) {
    auto log = std::make_shared<std::vector<std::string>>();
    host->StartCoroutine(Outer(log));
    // Awaiting Inner starts it at once, in the same call that started Outer.
    EXPECT_EQ(*log, (std::vector<std::string>{"outer start", "inner start"}));
    engine.Step();
    // One frame finishes Inner and also resumes Outer; returning from a nested routine costs no
    // extra frame.
    EXPECT_EQ(*log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

// Shares its bool with the test, which ends the wait by setting it to true.
class Flag : public CustomYieldInstruction {
public:
    explicit Flag(std::shared_ptr<bool> f) : mFlag(std::move(f)) {}
    bool keepWaiting() const override { return !*mFlag; }

private:
    std::shared_ptr<bool> mFlag;
};

// The value in out tells how far the routine got: 0 while it waits on the flag, 1 once past it, v
// after the task, and -v after the end of the frame.
Routine WaitsOnObjectAndTask(std::shared_ptr<bool> flag, Task<int> task, std::shared_ptr<int> out) {
    co_await Flag(flag);
    *out = 1;
    int v = co_await task;
    *out = v;
    co_await EndOfFrame{};
    *out = -v;
}

TEST_F(RoutineTest, WaitObjectsTasksAndEndOfFrame) {
    auto flag = std::make_shared<bool>(false);
    auto out = std::make_shared<int>(0);
    TaskCompletionSource<int> tcs;
    host->StartCoroutine(WaitsOnObjectAndTask(flag, tcs.GetTask(), out));
    engine.RunFrames(3);
    EXPECT_EQ(*out, 0);
    *flag = true;
    engine.Step();
    EXPECT_EQ(*out, 1);
    tcs.SetResult(7);
    engine.Step(); // resumes with 7, then again at this frame's end
    EXPECT_EQ(*out, -7);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutineAndIsLogged) {
    testsupport::CapturedLog log;
    auto t = std::make_shared<Tracker>();
    host->StartCoroutine(Throws());
    host->StartCoroutine(Seconds(t, 0.05));
    engine.RunFrames(10);
    // The 0.05 s wait is three frames long, so ten frames are ample for the second routine to
    // finish after the first has thrown in its first frame.
    EXPECT_EQ(t->steps, 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("boom"), 1u);
}

// Never finishes by itself, so its frame is still suspended when the fixture destroys the engine.
Routine Idle() {
    for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, EngineShutdownFreesRoutinesStillWaiting) {
    // Leak checking in the sanitizer build catches a frame that is never freed.
    host->StartCoroutine(Idle());
    engine.Step();
    SUCCEED();
}

} // namespace
