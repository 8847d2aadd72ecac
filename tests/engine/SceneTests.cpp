// Scene loads: single and additive, held inactive, surviving objects, unloads.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TaskCompletionSource.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Log;
using enginetest::Recorder;

namespace {

// The scene builders use this without capturing it, and recorders hold a reference to it. As a
// global it outlives each fixture's engine, so calls recorded during teardown still have somewhere
// to go.
Log gLog;

void RegisterTestScenes() {
    SceneManager::Register("test/a", [](Scene&) { GameObject::Create("A")->AddComponent<Recorder>(gLog, "A"); });
    SceneManager::Register("test/b", [](Scene&) { GameObject::Create("B")->AddComponent<Recorder>(gLog, "B"); });
    // Throws after creating an object, so a failed load has something half built to clear away.
    SceneManager::Register("test/broken", [](Scene&) {
        GameObject::Create("half");
        throw std::runtime_error("builder failed");
    });
}

struct SceneTest : ::testing::Test {
    void SetUp() override {
        RegisterTestScenes();
        // Drops what an earlier test left behind, including lines its engine may have added while
        // shutting down.
        gLog.clear();
    }
    template <class T>
    void Finish(const Task<T>& t) {
        // The limit of ten frames turns a task that never completes into a failure instead of a
        // hang.
        ASSERT_TRUE(engine.RunUntil([&] { return t.IsDone(); }, 10));
    }
    Engine engine;
};

TEST_F(SceneTest, LoadCompletesOnALaterFrameAndActivates) {
    auto load = engine.Scenes().LoadSceneAsync("test/a");
    // The call only queues the load: the builder has not run, so no recorder has logged anything.
    EXPECT_FALSE(load.IsDone());
    EXPECT_TRUE(gLog.empty());
    Finish(load);
    Scene* a = engine.Scenes().Get(load.Result());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene(), a);
    // RunUntil stops as soon as the load is done, before the new object's first Start and Update.
    EXPECT_EQ(gLog, (Log{"A.Awake", "A.OnEnable"}));
}

TEST_F(SceneTest, HeldInactiveUntilActivated) {
    // The last argument, false, has the scene built but not activated.
    auto load = engine.Scenes().LoadSceneAsync("test/a", LoadSceneMode::Additive, false);
    Finish(load);
    Scene* a = engine.Scenes().Get(load.Result());
    EXPECT_FALSE(a->IsActivated());
    // The object can already be found in the held scene, but it is inactive and has had no Awake.
    // Both Awake and OnEnable wait for Activate.
    EXPECT_FALSE(a->Find("A")->ActiveInHierarchy());
    EXPECT_TRUE(gLog.empty());
    auto act = engine.Scenes().Activate(load.Result());
    Finish(act);
    EXPECT_TRUE(a->Find("A")->ActiveInHierarchy());
    EXPECT_EQ(gLog, (Log{"A.Awake", "A.OnEnable"}));
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    auto keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    auto a = engine.Scenes().LoadSceneAsync("test/a");
    Finish(a);
    auto b = engine.Scenes().LoadSceneAsync("test/b", LoadSceneMode::Additive);
    Finish(b);
    EXPECT_EQ(engine.Scenes().OpenScenes().size(), 3u); // a, b and the survivors
    // The default mode is a single load, which closes both open scenes even though one of them has
    // the same key as the new one.
    auto again = engine.Scenes().LoadSceneAsync("test/a");
    Finish(again);
    // A handle names one load and not a key: "test/a" is open again, yet the old handle finds
    // nothing.
    EXPECT_EQ(engine.Scenes().Get(a.Result()), nullptr);
    EXPECT_EQ(engine.Scenes().Get(b.Result()), nullptr);
    // The new "test/a" and the scene holding the survivors.
    EXPECT_EQ(engine.Scenes().OpenScenes().size(), 2u);
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_TRUE(keeper->ActiveInHierarchy());
}

TEST_F(SceneTest, UnloadByHandleDestroysItsObjects) {
    auto a = engine.Scenes().LoadSceneAsync("test/a", LoadSceneMode::Additive);
    Finish(a);
    // Removes Awake and OnEnable, so the log below holds only what happens from the unload request
    // on.
    gLog.clear();
    auto u = engine.Scenes().UnloadSceneAsync(a.Result());
    Finish(u);
    // The unload happens at the end of the frame it was asked in.
    EXPECT_EQ(gLog, (Log{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    // A handle whose scene is already gone doesn't throw from the call; the returned task
    // completes as faulted.
    auto twice = engine.Scenes().UnloadSceneAsync(a.Result());
    Finish(twice);
    EXPECT_TRUE(twice.IsFaulted());
}

TEST_F(SceneTest, UnknownKeyAndFailingBuilderFailTheLoad) {
    auto missing = engine.Scenes().LoadSceneAsync("test/none", LoadSceneMode::Additive);
    auto broken = engine.Scenes().LoadSceneAsync("test/broken", LoadSceneMode::Additive);
    Finish(missing);
    Finish(broken);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(broken.IsFaulted());
    try {
        missing.Result();
    } catch (const std::exception& e) {
        // Result rethrows the stored error, whose text must contain the key that was asked for.
        EXPECT_NE(std::string(e.what()).find("test/none"), std::string::npos);
    }
    // The builder had already created "half" when it threw, but no scene may stay listed under the
    // key.
    EXPECT_EQ(engine.Scenes().FindByKey("test/broken"), nullptr);
}

TEST_F(SceneTest, SingleLoadHeldInactiveReplacesTheOpenScenesWhenActivated) {
    auto a = engine.Scenes().LoadSceneAsync("test/a");
    Finish(a);
    auto b = engine.Scenes().LoadSceneAsync("test/b", LoadSceneMode::Single, false);
    Finish(b);
    // Until activation the old scene stays open, active and updated.
    ASSERT_NE(engine.Scenes().Get(a.Result()), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene(), engine.Scenes().Get(a.Result()));
    // The old scene's Awake, OnEnable and Start came in earlier frames, so they are cleared here
    // and the list below begins with Update.
    gLog.clear();
    auto act = engine.Scenes().Activate(b.Result());
    Finish(act);
    EXPECT_EQ(engine.Scenes().Get(a.Result()), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene(), engine.Scenes().Get(b.Result()));
    // The old scene gets a last full frame and is then destroyed before the new one wakes, so
    // objects of the two are never active together.
    EXPECT_EQ(gLog, (Log{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable"}));
}

TEST_F(SceneTest, BuildWaitsForTheScenesPreparationAndItsFailureFailsTheLoad) {
    TaskCompletionSource<void> slow, failing;
    // The third argument gives a task that must complete before the builder runs. The lambda holds
    // a copy of the source, and completing the original below also completes the copy's task, as
    // copies share their state.
    SceneManager::Register(
        "test/slow", [](Scene&) { GameObject::Create("Slow"); }, [slow] { return slow.GetTask(); });
    SceneManager::Register(
        "test/unprepared", [](Scene&) { GameObject::Create("Never"); }, [failing] { return failing.GetTask(); });
    auto load = engine.Scenes().LoadSceneAsync("test/slow", LoadSceneMode::Additive);
    auto bad = engine.Scenes().LoadSceneAsync("test/unprepared", LoadSceneMode::Additive);
    auto other = engine.Scenes().LoadSceneAsync("test/a", LoadSceneMode::Additive);
    Finish(other); // a waiting load holds up nobody
    engine.RunFrames(5);
    EXPECT_FALSE(load.IsDone());
    // Nothing is listed under the key during preparation, so a waiting load can't be mistaken for
    // an open scene.
    EXPECT_EQ(engine.Scenes().FindByKey("test/slow"), nullptr);
    slow.SetResult();
    failing.SetException(std::make_exception_ptr(std::runtime_error("assets missing")));
    Finish(load);
    Finish(bad);
    ASSERT_NE(engine.Scenes().Get(load.Result()), nullptr);
    EXPECT_NE(engine.Scenes().Get(load.Result())->Find("Slow"), nullptr);
    ASSERT_TRUE(bad.IsFaulted());
    // The load rethrows the error of its preparation with its type kept, and its builder never
    // gets to create a scene.
    EXPECT_THROW(bad.Result(), std::runtime_error);
    EXPECT_EQ(engine.Scenes().FindByKey("test/unprepared"), nullptr);
}

} // namespace
