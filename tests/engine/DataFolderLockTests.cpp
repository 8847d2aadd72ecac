// The data folder's lock: one holder per folder, let go on release, and a clear reason when
// no lock can be had.
// SPDX-License-Identifier: MIT
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    Testing::TempFolder folder;
    const auto other = folder.Path() / "other";
    std::filesystem::create_directory(other);
    DataFolderLock first;
    DataFolderLock second;
    EXPECT_EQ(first.Acquire(folder.Path()), Outcome::Held);
    EXPECT_EQ(first.Acquire(folder.Path()), Outcome::Held); // again: still held, nothing changes
    EXPECT_EQ(second.Acquire(folder.Path()), Outcome::HeldByOther);
    EXPECT_FALSE(second.Holds(folder.Path()));
    EXPECT_EQ(second.Acquire(other), Outcome::Held); // another folder is free

    first.Release();
    EXPECT_EQ(second.Acquire(folder.Path()), Outcome::Held); // and lets go of the other folder
    EXPECT_TRUE(second.Holds(folder.Path()));
    EXPECT_EQ(first.Acquire(other), Outcome::Held);
    {
        DataFolderLock third;
        EXPECT_EQ(third.Acquire(folder.Path()), Outcome::HeldByOther);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / DataFolderLock::kFileName));
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileSaysWhy) {
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "plain-file") << "x";
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder.Path() / "plain-file"), Outcome::Unavailable);
    EXPECT_NE(lock.Problem().find("plain-file"), std::string::npos) << lock.Problem();
    EXPECT_FALSE(lock.Holds(folder.Path() / "plain-file"));
}

} // namespace
} // namespace engine
