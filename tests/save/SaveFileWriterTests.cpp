// Tests of the ordered writer: the newest text wins, every task completes, failures are reported.
// SPDX-License-Identifier: MIT
#include "save/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "tests/support/TempDataFolder.h"

namespace Tovrin::Core {
namespace {

using testsupport::DrainUntilDone;

// Checks SaveFileWriter through its returned tasks and the text that ends up on disk. Writes run
// on a pool, and DrainUntilDone brings a task to its end, so a test drains the tasks it started
// before it reads files or asks whether they faulted.
class SaveFileWriterTest : public ::testing::Test {
protected:
    testsupport::TempDataFolder mFolder;
    SaveFileWriter mWriter;
};

// All fifty writes go to one path with i from 0 to 49, so "text 49" must remain. Texts overtaken
// by newer ones still owe their callers a completed task without a fault.
TEST_F(SaveFileWriterTest, BurstOfWritesEndsWithTheNewestTextAndCompletesEveryTask) {
    const auto path = mFolder.Path() / "file.json";
    std::vector<engine::Task<void>> tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(mWriter.Write(path, "text " + std::to_string(i)));
    for (const auto& t : tasks) ASSERT_TRUE(DrainUntilDone(t));
    for (const auto& t : tasks) EXPECT_FALSE(t.IsFaulted());
    EXPECT_TRUE(mWriter.IsIdle());
    EXPECT_EQ(engine::Files::ReadAllText(path), "text 49");
    // Only the file itself is left: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), 1);
}

TEST_F(SaveFileWriterTest, WritesToOtherFilesAreKeptApart) {
    const auto a = mFolder.Path() / "a.json";
    const auto b = mFolder.Path() / "b.json";
    // The writes alternate between the files, so a newer text may replace a waiting one only for
    // the same path; otherwise "b1" could push out "a1" or "a2".
    std::vector<engine::Task<void>> tasks{mWriter.Write(a, "a1"), mWriter.Write(b, "b1"), mWriter.Write(a, "a2"),
                                          mWriter.Write(b, "b2")};
    for (const auto& t : tasks) ASSERT_TRUE(DrainUntilDone(t));
    EXPECT_EQ(engine::Files::ReadAllText(a), "a2");
    EXPECT_EQ(engine::Files::ReadAllText(b), "b2");
}

TEST_F(SaveFileWriterTest, AFailedWriteFaultsItsTasksAndTheNextWriteStillRuns) {
    // The parent folder is never created, which is what makes both writes to this path fail.
    const auto bad = mFolder.Path() / "missing-folder" / "file.json";
    const auto good = mFolder.Path() / "file.json";
    engine::Task<void> first = mWriter.Write(bad, "x");
    engine::Task<void> second = mWriter.Write(bad, "y");
    engine::Task<void> third = mWriter.Write(good, "z");
    ASSERT_TRUE(DrainUntilDone(first));
    ASSERT_TRUE(DrainUntilDone(second));
    ASSERT_TRUE(DrainUntilDone(third));
    EXPECT_TRUE(first.IsFaulted());
    // Each caller of a failed write is told, while the good write queued behind them still runs.
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_FALSE(third.IsFaulted());
    EXPECT_EQ(engine::Files::ReadAllText(good), "z");
    EXPECT_TRUE(mWriter.IsIdle());
}

TEST_F(SaveFileWriterTest, SavingAgainFromACompletionWritesTheNewText) {
    const auto path = mFolder.Path() / "file.json";
    engine::Task<void> again;
    engine::Task<void> first = mWriter.Write(path, "one");
    // Calls Write from inside a completion, when the writer has only just finished the first text.
    // The task is captured by reference and starts out empty, so the IsValid check below proves
    // that the callback ran.
    first.OnCompleted([&] { again = mWriter.Write(path, "two"); });
    ASSERT_TRUE(DrainUntilDone(first));
    ASSERT_TRUE(again.IsValid());
    ASSERT_TRUE(DrainUntilDone(again));
    EXPECT_EQ(engine::Files::ReadAllText(path), "two");
}

TEST_F(SaveFileWriterTest, AWriteThatEndsAfterItsWriterWentStillCompletesAndTouchesNothing) {
    const auto path = mFolder.Path() / "gone.json";
    auto writer = std::make_unique<SaveFileWriter>();
    engine::Task<void> running = writer->Write(path, "first");
    // Its task is dropped on purpose: this text never reaches the file, which still holds "first"
    // at the end.
    writer->Write(path, "second"); // waits behind it: the writer's queue goes with the writer
    writer.reset();                // the owner goes while the first write is on the pool
    // The pool's write must finish its task without using the destroyed writer.
    ASSERT_TRUE(DrainUntilDone(running));
    EXPECT_FALSE(running.IsFaulted());
    EXPECT_EQ(engine::Files::ReadAllText(path), "first");
}

} // namespace
} // namespace Tovrin::Core
