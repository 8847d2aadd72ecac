// Tests of a slot's progress: unlocking chapters and levels, and the errors for missing chapters.
// SPDX-License-Identifier: MIT
#include "save/PlayerGlobalData.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace Tovrin::Core {
namespace {

using List = std::vector<std::int32_t>;

// A slot as a new game has it: chapter 0 with its level 0 open.
PlayerGlobalData NewGameProgress() {
    // A new object's level list is empty, so chapter 0 gets its entry by hand; a chapter without
    // an entry makes the level calls throw.
    PlayerGlobalData p;
    p.UnlockLevelList().push_back(0);
    return p;
}

// The chapter index is already 0 while the list is empty, so the index alone does not prove that
// an entry exists.
TEST(PlayerGlobalDataTest, NewObjectHasNoChapterListYet) {
    PlayerGlobalData p;
    EXPECT_EQ(p.PlayerName, "DefaultPlayer");
    EXPECT_EQ(p.UnlockChapterIndex, 0);
    EXPECT_TRUE(p.UnlockLevelList().empty());
}

TEST(PlayerGlobalDataTest, UnLockChapterAppendsLevelZeroForEachNewChapterAndNeverGoesBack) {
    PlayerGlobalData p = NewGameProgress();
    p.UnLockLevel(0, 6);
    p.UnLockChapter(3);
    EXPECT_EQ(p.UnlockChapterIndex, 3);
    // Going from index 0 to 3 appends three zeros behind the 6 that chapter 0 had reached.
    EXPECT_EQ(p.UnlockLevelList(), (List{6, 0, 0, 0}));

    // A lower and an equal chapter must both leave index and list alone; a repeated call may not
    // append again.
    p.UnLockChapter(2);
    p.UnLockChapter(3);
    EXPECT_EQ(p.UnlockChapterIndex, 3);
    EXPECT_EQ(p.UnlockLevelList(), (List{6, 0, 0, 0}));

    p.UnLockChapter(4);
    EXPECT_EQ(p.UnlockLevelList(), (List{6, 0, 0, 0, 0}));
}

// From -2 to 1 is three steps, so three entries are appended. A count that wrapped as unsigned
// would be huge.
TEST(PlayerGlobalDataTest, UnLockChapterFromANegativeStoredIndexCountsWithoutWrapping) {
    PlayerGlobalData p;
    p.UnlockChapterIndex = -2;
    p.UnLockChapter(1);
    EXPECT_EQ(p.UnlockChapterIndex, 1);
    EXPECT_EQ(p.UnlockLevelList(), (List{0, 0, 0}));
}

TEST(PlayerGlobalDataTest, UnLockLevelOnlyRaises) {
    PlayerGlobalData p = NewGameProgress();
    p.UnLockLevel(0, 4);
    p.UnLockLevel(0, 2);
    EXPECT_EQ(p.GetChapterUnlockLevel(0), 4);
    p.UnLockLevel(0, 4);
    EXPECT_EQ(p.GetChapterUnlockLevel(0), 4);
    p.UnLockLevel(0, 5);
    EXPECT_EQ(p.GetChapterUnlockLevel(0), 5);
}

TEST(PlayerGlobalDataTest, ChapterWithoutAnEntryIsAnErrorThatNamesIt) {
    PlayerGlobalData p = NewGameProgress();
    // The first index past the end, a negative one and the largest possible one.
    for (std::int32_t chapter : {1, -1, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(chapter);
        EXPECT_THROW(p.GetChapterUnlockLevel(chapter), std::out_of_range);
        EXPECT_THROW(p.UnLockLevel(chapter, 3), std::out_of_range);
    }
    try {
        p.UnLockLevel(2, 1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("chapter 2"), std::string::npos) << e.what();
    }
    // The refused calls neither grew the list nor changed chapter 0.
    EXPECT_EQ(p.UnlockLevelList(), (List{0}));
}

} // namespace
} // namespace Tovrin::Core
