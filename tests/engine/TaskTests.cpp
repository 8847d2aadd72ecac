// Tasks: continuations on the main thread, errors, long synchronous chains.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/Background.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Returns the id of whichever thread runs the code after the co_await, so the test can compare it
// with its own.
Task<std::thread::id> ThreadAfterBackground() {
    int v = co_await RunInBackground([] { return 41; });
    (void)v;
    co_return std::this_thread::get_id();
}

TEST(Task, ContinuationsResumeOnTheMainThread) {
    Engine engine;
    auto t = ThreadAfterBackground();
    // The limit counts frames, and it is large because the background work finishes in its own
    // time, however fast the frames go by.
    ASSERT_TRUE(engine.RunUntil([&] { return t.IsDone(); }, 100000));
    EXPECT_EQ(t.Result(), std::this_thread::get_id());
}

// The error thrown on the background thread comes out of the co_await here. Nothing catches it, so
// it ends up as this task's own fault and co_return is not reached.
Task<int> Fails() {
    co_await RunInBackground([]() -> int { throw std::runtime_error("disk gone"); });
    co_return 0;
}

TEST(Task, BackgroundErrorReachesTheAwaiter) {
    Engine engine;
    auto t = Fails();
    ASSERT_TRUE(engine.RunUntil([&] { return t.IsDone(); }, 100000));
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

// Takes the task by value so that the coroutine's frame holds its own copy while it is suspended.
Task<int> Link(Task<int> previous) {
    int v = co_await previous;
    co_return v + 1;
}

TEST(Task, LongChainsOfCompletionsDoNotGrowTheStack) {
    Engine engine;
    TaskCompletionSource<int> source;
    Task<int> last = source.GetTask();
    // The source is still pending, so each link suspends on the one before it, giving 50000
    // waiting coroutines.
    for (int i = 0; i < 50000; ++i) last = Link(last);
    source.SetResult(0);
    // A single step must run the whole chain. If each completion resumed the next link from inside
    // its own call, this would nest 50000 deep; the result, 0 plus one per link, shows that none
    // was skipped.
    engine.Step();
    EXPECT_EQ(last.Result(), 50000);
}

Task<int> Deferred(Task<int> inner) {
    int v = co_await inner;
    co_return v * 2;
}

TEST(Task, AwaitingAPendingTaskResumesAtTheNextDrain) {
    Engine engine;
    TaskCompletionSource<int> tcs;
    auto t = Deferred(tcs.GetTask());
    // A step with nothing to deliver leaves the task waiting.
    engine.Step();
    EXPECT_FALSE(t.IsDone());
    tcs.SetResult(21);
    EXPECT_FALSE(t.IsDone()); // never resumed inline
    engine.Step();
    EXPECT_EQ(t.Result(), 42);
    // A source can be completed only once; a second result is refused, and the 42 already
    // delivered stands.
    EXPECT_THROW(tcs.SetResult(1), std::logic_error);
}

TEST(Files, AtomicWriteAndReadBack) {
    Engine engine;
    testsupport::TempFolder folder("quorbel-files");
    const std::filesystem::path dir = folder.Path();
    auto path = dir / "a.json";
    auto w = Files::WriteAllTextAsync(path, "{\"x\":1}");
    engine.RunUntil([&] { return w.IsDone(); }, 100000);
    // Rethrows if the write failed, so the test stops here with the real cause instead of at the
    // read.
    w.Result();
    auto r = Files::ReadAllTextAsync(path);
    engine.RunUntil([&] { return r.IsDone(); }, 100000);
    EXPECT_EQ(r.Result(), "{\"x\":1}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no temp file left
    auto missing = Files::ReadAllTextAsync(dir / "missing.json");
    engine.RunUntil([&] { return missing.IsDone(); }, 100000);
    EXPECT_TRUE(missing.IsFaulted());
    // A temporary left by an interrupted write is cleaned up; other files are not touched.
    // (Its process id is above the largest one Linux hands out, so no such process is running.)
    Files::WriteAllTextAtomic(dir / "a.json.tmp4194305-0", "partial");
    // A neighbour without the temporary suffix, to show that the cleanup goes by name and doesn't
    // empty the folder.
    Files::WriteAllTextAtomic(dir / "b.json", "other");
    // Exactly one file goes: a.json.tmp4194305-0, which is the target's name followed by .tmp, the
    // process id and a further number.
    EXPECT_EQ(Files::RemoveStaleTemporaries(path), 1);
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Exists(dir / "b.json"));
}

} // namespace
