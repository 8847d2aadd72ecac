// Tests of the hint records: reading, unlocking one more hint, and the developer unlock.
// SPDX-License-Identifier: MIT
#include "save/TipData.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tovrin::Core {
namespace {

// Exercises the hint records through TipData alone. Each test builds its own TipData, unlocks
// through UnlockLevelTip or Test_UnlockLevelAllTip and reads back with GetLevelTipUnlockedNum,
// where -1 stands for no entry and 0 for the first unlocked hint.
TEST(TipDataTest, UnlockLevelTipStartsAtZeroAndCountsUp) {
    TipData tips;
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(0, 5), -1);
    tips.UnlockLevelTip(0, 5);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(0, 5), 0);
    tips.UnlockLevelTip(0, 5);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(0, 5), 1);
    // Other levels of the chapter, and other chapters, are untouched.
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(0, 4), -1);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(1, 5), -1);
    tips.UnlockLevelTip(0, 4);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(0, 4), 0);
    // Levels 5 and 4 share chapter 0's record, and reading chapter 1 above must not have added
    // one.
    EXPECT_EQ(tips.ChatperTipDataDict.size(), 1u);
}

TEST(TipDataTest, DeveloperUnlockStartsANewEntryAtTwentyAndRaisesAnOldOneByOne) {
    TipData tips;
    tips.Test_UnlockLevelAllTip(1, 0);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(1, 0), 20);
    tips.Test_UnlockLevelAllTip(1, 0);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(1, 0), 21);

    // The entry already stands at 0, so the developer unlock moves it to 1 instead of 20.
    tips.UnlockLevelTip(2, 3);
    tips.Test_UnlockLevelAllTip(2, 3);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(2, 3), 1);
}

TEST(TipDataTest, ChapterRecordWithoutTheLevelReadsAsNoHint) {
    TipData tips;
    tips.ChatperTipDataDict[3] = std::make_shared<ChapterTipData>();
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(3, 0), -1);
    // A null record must also read as -1, and the unlock after it has to count from 0 all the
    // same.
    tips.ChatperTipDataDict[4] = nullptr;
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(4, 0), -1);
    tips.UnlockLevelTip(4, 0);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(4, 0), 0);
}

TEST(TipDataTest, StepStopsAtTheLargestStorableValue) {
    TipData tips;
    tips.UnlockLevelTip(0, 0);
    // One more step from here would overflow a signed 32-bit integer, so both unlock calls must
    // leave the value alone.
    tips.ChatperTipDataDict[0]->LevelTipDataDict[0] = std::numeric_limits<std::int32_t>::max();
    tips.UnlockLevelTip(0, 0);
    tips.Test_UnlockLevelAllTip(0, 0);
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(0, 0), std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace Tovrin::Core
