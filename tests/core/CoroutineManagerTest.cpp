// Routines on the shared host: handlers, stopping, independence from the caller, wait objects.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "core/CoroutineManager.h"
#include "core/IAsyncHelper.h"
#include "core/WaitForTask.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TaskCompletionSource.h"
#include "engine/ThreadPool.h"
#include "tests/support/CapturedLog.h"

using namespace Tovrin::Core;
using engine::Engine;
using engine::NextFrame;
using engine::Routine;
using testsupport::CapturedLog;

namespace {

// Never ends by itself: it adds one to the counter each time it runs, then waits for the next
// frame. The shared pointer is taken by value, so the coroutine frame keeps the counter alive; a
// reference could dangle once the caller is gone.
Routine Count(std::shared_ptr<int> steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

// Each test gets a new Engine, while the manager is a shared instance. The fixture does not call
// Initialize, because the first test needs the manager without it; the others call it themselves.
struct CoroutineManagerTest : ::testing::Test {
    Engine engine;
    CoroutineManager& manager = CoroutineManager::Instance();
};

TEST_F(CoroutineManagerTest, StartBeforeInitializeIsAnError) {
    EXPECT_THROW(manager.Start(Count(std::make_shared<int>())), std::logic_error);
    manager.Stop(static_cast<const CoroutineHandler*>(nullptr)); // absent handler: ignored
}

// The routine must keep its pace of one step per frame after the scene load. The load may take up
// to ten frames, so the count is compared with the value read just after it, not with a fixed
// number.
TEST_F(CoroutineManagerTest, HostSurvivesSceneLoadsAndStoppedRoutinesStayStopped) {
    manager.Initialize();
    ASSERT_NE(manager.Host(), nullptr);
    EXPECT_EQ(manager.Host()->gameObject().Name(), "___CoroutineRoot");
    auto steps = std::make_shared<int>(0);
    CoroutineHandler handler = manager.StartHandler(Count(steps));
    engine::SceneManager::Register("test/empty", [](engine::Scene&) {});
    auto load = engine.Scenes().LoadSceneAsync("test/empty");
    engine.RunUntil([&] { return load.IsDone(); }, 10);
    EXPECT_NE(manager.Host(), nullptr);
    int before = *steps;
    engine.Step();
    EXPECT_EQ(*steps, before + 1);
    // A copied handler stands for the same routine: stopping the copy halts the count, and
    // stopping the first handler afterwards has no effect.
    CoroutineHandler copy = handler;
    manager.Stop(&copy);
    engine.RunFrames(3);
    EXPECT_EQ(*steps, before + 1);
    manager.Stop(&handler); // again: nothing
}

// Start receives only the routine, so neither deactivating nor destroying the caller may stop it.
// The four steps are one made at the start and one for each of the three frames.
TEST_F(CoroutineManagerTest, RoutineOutlivesTheComponentThatStartedIt) {
    manager.Initialize();
    auto caller = engine::GameObject::Create("caller");
    auto steps = std::make_shared<int>(0);
    manager.Start(Count(steps));
    caller->SetActive(false);
    engine::Object::Destroy(caller);
    engine.RunFrames(3);
    EXPECT_EQ(*steps, 4);
}

Routine WaitsInBackground(std::shared_ptr<std::atomic<int>> value, bool fail, std::shared_ptr<bool> resumed) {
    // The action and the wait are named locals: g++ 12 destroys a capturing lambda written
    // inside a co_await expression twice.
    std::function<void()> action = [value, fail] {
        // Throwing before the store leaves the value at 0, which shows that the failing case
        // really took this path.
        if (fail) throw std::runtime_error("no disk");
        value->store(5);
    };
    WaitForTask wait = WaitForTask::Run(std::move(action));
    co_await wait;
    *resumed = true;
}

// Runs the same routine with a succeeding and a failing action; both must resume it, and only the
// failure may write a log line.
TEST_F(CoroutineManagerTest, WaitForTaskResumesAfterItsActionEvenWhenTheActionFails) {
    manager.Initialize();
    for (bool fail : {false, true}) {
        // Made anew in each round, so the line count covers that round alone.
        CapturedLog log;
        auto value = std::make_shared<std::atomic<int>>(0);
        auto resumed = std::make_shared<bool>(false);
        manager.Start(WaitsInBackground(value, fail, resumed));
        // Waiting for the pool first means the action has ended before the frames run, so two
        // frames are enough whatever the thread timing.
        engine::ThreadPool::Shared().WaitIdle();
        engine.RunFrames(2);
        EXPECT_TRUE(*resumed) << fail;
        EXPECT_EQ(value->load(), fail ? 0 : 5);
        EXPECT_EQ(log.Lines().size(), fail ? 1u : 0u);
    }
}

// Both tasks are wrapped while still pending and finish afterwards. The log is read after one
// engine step and must hold a single line, from the failed task; the successful one adds none.
TEST(IAsyncHelperTest, ErrorsOfFireAndForgetTasksReachTheUnobservedHandler) {
    Engine engine;
    CapturedLog log;
    engine::TaskCompletionSource<int> ok, bad;
    IAsyncHelper::Wrapper(ok.GetTask());
    IAsyncHelper::Wrapper(bad.GetTask());
    ok.SetResult(1);
    bad.SetException(std::make_exception_ptr(std::runtime_error("save failed")));
    engine.Step();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("save failed"), std::string::npos);
}

} // namespace
