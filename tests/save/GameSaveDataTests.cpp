// Tests of the save document classes: new objects, users, and what the copying constructors share.
// SPDX-License-Identifier: MIT
#include "save/GameSaveData.h"

#include <gtest/gtest.h>

namespace Tovrin::Core {
namespace {

// Builds save documents in memory and checks what a new one holds, how users are added and
// removed, and how far a copy is separate from its source. Users, slots and chapter hint records
// hang in maps of shared pointers, while settings, player progress and the hint data are held by
// value inside them. A copied map is therefore new but points to the same records, and a change
// made through a shared record shows on both sides.
TEST(GameSaveDataTest, NewDocumentHoldsOneDefaultUserWithSlotZero) {
    GameSaveData d;
    EXPECT_EQ(d.GameName, "Quorbel");
    EXPECT_EQ(d.GameVersion, "V0-0");
    ASSERT_EQ(d.UserDataDict.size(), 1u);
    const UserData& user = *d.UserDataDict.at("Default_UserName");
    EXPECT_EQ(user.UserName, "Default_UserName");
    EXPECT_EQ(user.UserSettingData.Setting1, 0);
    EXPECT_TRUE(user.UserSettingData.PermitSound);
    EXPECT_TRUE(user.UserSettingData.PermitBGM);
    EXPECT_FALSE(user.UserSettingData.PermitStory);
    ASSERT_EQ(user.UserSlotDataDict.size(), 1u);
    const UserSlotData& slot = *user.UserSlotDataDict.at(0);
    EXPECT_EQ(slot.SlotID, 0);
    EXPECT_EQ(slot.PlayerGlobalData.PlayerName, "DefaultPlayer");
    EXPECT_TRUE(slot.PlayerGlobalData.UnlockLevelList().empty());
    EXPECT_TRUE(slot.TipData.ChatperTipDataDict.empty());
}

TEST(GameSaveDataTest, AddNewUserFilesItUnderItsNameWithNothingUnlocked) {
    GameSaveData d;
    EXPECT_TRUE(d.AddNewUser("Ann"));
    const UserData& ann = *d.UserDataDict.at("Ann");
    EXPECT_EQ(ann.UserName, "Ann");
    EXPECT_TRUE(ann.UserSlotDataDict.at(0)->PlayerGlobalData.UnlockLevelList().empty());

    // The pointer is kept so that the check after the refused second call compares identity: the
    // old record must still be there, not an equal new one.
    auto before = d.UserDataDict.at("Ann");
    EXPECT_FALSE(d.AddNewUser("Ann"));
    EXPECT_EQ(d.UserDataDict.at("Ann"), before);
    EXPECT_FALSE(d.AddNewUser("Default_UserName"));
    EXPECT_EQ(d.UserDataDict.size(), 2u);
}

// The second removal finds nothing and returns false, and the default user is left alone
// throughout.
TEST(GameSaveDataTest, RemoveOldUserReportsWhetherThereWasOne) {
    GameSaveData d;
    d.AddNewUser("Ann");
    EXPECT_TRUE(d.RemoveOldUser("Ann"));
    EXPECT_FALSE(d.RemoveOldUser("Ann"));
    EXPECT_FALSE(d.UserDataDict.contains("Ann"));
    EXPECT_TRUE(d.UserDataDict.contains("Default_UserName"));
}

// The copies keep the same user, slot and chapter records in new maps, and copy settings,
// progress, hint records, the level list and the level maps afresh.
TEST(DocumentCopyTest, MapsAreNewButShareTheirRecords) {
    GameSaveData source;
    GameSaveData copy(source);
    copy.AddNewUser("Ann");
    EXPECT_FALSE(source.UserDataDict.contains("Ann"));
    // Compares the shared pointers themselves, so it holds only if both maps refer to one and the
    // same user record.
    EXPECT_EQ(copy.UserDataDict.at("Default_UserName"), source.UserDataDict.at("Default_UserName"));

    UserData user;
    UserData userCopy(user);
    EXPECT_EQ(userCopy.UserSlotDataDict.at(0), user.UserSlotDataDict.at(0));
    userCopy.UserSlotDataDict[1] = std::make_shared<UserSlotData>();
    EXPECT_FALSE(user.UserSlotDataDict.contains(1));

    TipData tips;
    // Unlocking a hint creates the record of its chapter when there is none, which is why at(0)
    // can be read below.
    tips.UnlockLevelTip(0, 0);
    TipData tipsCopy(tips);
    EXPECT_EQ(tipsCopy.ChatperTipDataDict.at(0), tips.ChatperTipDataDict.at(0));
    tipsCopy.UnlockLevelTip(1, 0);
    EXPECT_FALSE(tips.ChatperTipDataDict.contains(1));
}

// Each part changes the copy and then looks at the source. The chapter index stays 0 and the level
// list stays {3} in the source, because the player data is held by value in the slot.
TEST(DocumentCopyTest, NestedValuesAreCopiedAfresh) {
    UserData user;
    UserData userCopy(user);
    userCopy.UserSettingData.PermitStory = true;
    EXPECT_FALSE(user.UserSettingData.PermitStory);

    UserSlotData slot;
    slot.PlayerGlobalData.UnlockLevelList().push_back(3);
    slot.TipData.UnlockLevelTip(0, 0);
    UserSlotData slotCopy(slot);
    slotCopy.PlayerGlobalData.UnLockChapter(2);
    slotCopy.TipData.UnlockLevelTip(5, 0);
    EXPECT_EQ(slot.PlayerGlobalData.UnlockChapterIndex, 0);
    EXPECT_EQ(slot.PlayerGlobalData.UnlockLevelList(), std::vector<std::int32_t>{3});
    EXPECT_FALSE(slot.TipData.ChatperTipDataDict.contains(5));
    // The hint record is a new TipData, whose chapter map shares the chapter records.
    EXPECT_EQ(slotCopy.TipData.ChatperTipDataDict.at(0), slot.TipData.ChatperTipDataDict.at(0));

    // The level map holds plain numbers rather than pointers, so copying a chapter record
    // separates the numbers as well: 7 in the copy leaves 1 in the source.
    ChapterTipData chapter;
    chapter.LevelTipDataDict[2] = 1;
    ChapterTipData chapterCopy(chapter);
    chapterCopy.LevelTipDataDict[2] = 7;
    EXPECT_EQ(chapter.LevelTipDataDict.at(2), 1);
}

} // namespace
} // namespace Tovrin::Core
