// Tests of the save file's form: exact bytes, round trips, the merge rules and rejected texts.
// SPDX-License-Identifier: MIT
#include "save/GameSaveJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tovrin::Core {
namespace {

using List = std::vector<std::int32_t>;

// Save documents go through Write and Read here, and the results are compared as exact text, as
// members, or as error messages. Most tests either build a document from NewGame and write it, or
// read a small text and look at what was merged with a new document's values. Reading the written
// text and writing it again must give the same bytes, which several tests use as their check. The
// literal below is the whole file of a new game; its adjacent pieces join into one line without
// spaces or line breaks.
constexpr const char* kNewGameFile =
    R"({"GameName":"Quorbel","GameVersion":"V0-0","UserDataDict":{"Default_UserName":{"UserName":"Default_UserName",)"
    R"("UserSettingData":{"Setting1":0,"PermitSound":true,"PermitBGM":true,"PermitStory":false},)"
    R"("UserSlotDataDict":{"0":{"SlotID":0,"PlayerGlobalData":{"PlayerName":"DefaultPlayer","UnlockChapterIndex":0,)"
    R"("UnlockLevelList":[0]},"TipData":{"ChatperTipDataDict":{}}}}}}})";

// A new document has an empty level list, so level 0 is added here to give the
// "UnlockLevelList":[0] of kNewGameFile.
GameSaveData NewGame() {
    GameSaveData d;
    d.UserDataDict.at("Default_UserName")->UserSlotDataDict.at(0)->PlayerGlobalData.UnlockLevelList().push_back(0);
    return d;
}

// Both helpers throw when the key is absent and dereference what they find, so they must not be
// used for an entry whose record is null.
UserData& User(GameSaveData& d, const std::string& name) { return *d.UserDataDict.at(name); }
UserSlotData& Slot(GameSaveData& d, const std::string& name, std::int32_t id) {
    return *User(d, name).UserSlotDataDict.at(id);
}

// An empty result means the text was accepted. Only runtime_error is turned into text; an
// exception of another type leaves the helper and fails the test.
std::string ReadError(const std::string& text) {
    try {
        GameSaveJson::Read(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(GameSaveJsonTest, NewGameIsWrittenExactly) { EXPECT_EQ(GameSaveJson::Write(NewGame()), kNewGameFile); }

// Nearly every member is given a value unlike its default, so a member lost on the way cannot hide
// behind the default that Read would fill in.
TEST(GameSaveJsonTest, EveryMemberSurvivesARoundTrip) {
    GameSaveData d = NewGame();
    d.GameName = "Other";
    d.GameVersion = "V9-9";
    UserData& def = User(d, "Default_UserName");
    def.UserSettingData = {};
    def.UserSettingData.Setting1 = -7;
    def.UserSettingData.PermitSound = false;
    def.UserSettingData.PermitBGM = false;
    def.UserSettingData.PermitStory = true;
    // The name holds a non-ASCII letter, quotes, a backslash and a line break, so the map key has
    // to be escaped as carefully as a value.
    d.AddNewUser("Zoë \"the\" \\ tester\n");
    UserData& zoe = User(d, "Zoë \"the\" \\ tester\n");
    // The name inside the record now differs from the key it is filed under, which shows that both
    // are stored and neither is derived from the other. Slot key -4 with SlotID 12 does the same
    // for slots.
    zoe.UserName = "renamed";
    auto slot = std::make_shared<UserSlotData>();
    slot->SlotID = 12;
    slot->PlayerGlobalData.PlayerName = "玩家";
    slot->PlayerGlobalData.UnLockChapter(2);
    slot->PlayerGlobalData.UnLockLevel(1, 19);
    // The first call for a level records 0 and the second raises it to 1, the number expected
    // after reading back. The single call for chapter -3 therefore reads back as 0.
    slot->TipData.UnlockLevelTip(0, 5);
    slot->TipData.UnlockLevelTip(0, 5);
    slot->TipData.Test_UnlockLevelAllTip(11, 0);
    slot->TipData.UnlockLevelTip(-3, std::numeric_limits<std::int32_t>::min());
    zoe.UserSlotDataDict[-4] = slot;

    const std::string text = GameSaveJson::Write(d);
    auto back = GameSaveJson::Read(text);
    // Equal text alone would not notice a member that Write leaves out both times, so the members
    // are checked one by one as well.
    EXPECT_EQ(GameSaveJson::Write(*back), text);

    EXPECT_EQ(back->GameName, "Other");
    EXPECT_EQ(back->GameVersion, "V9-9");
    const UserSettingData& s = User(*back, "Default_UserName").UserSettingData;
    EXPECT_EQ(s.Setting1, -7);
    EXPECT_FALSE(s.PermitSound);
    EXPECT_FALSE(s.PermitBGM);
    EXPECT_TRUE(s.PermitStory);
    EXPECT_EQ(User(*back, "Zoë \"the\" \\ tester\n").UserName, "renamed");
    const UserSlotData& b = Slot(*back, "Zoë \"the\" \\ tester\n", -4);
    EXPECT_EQ(b.SlotID, 12);
    EXPECT_EQ(b.PlayerGlobalData.PlayerName, "玩家");
    EXPECT_EQ(b.PlayerGlobalData.UnlockChapterIndex, 2);
    // Entry 1 holds the 19 given to UnLockLevel(1, 19), and the entry before it is 0.
    EXPECT_EQ(b.PlayerGlobalData.UnlockLevelList(), (List{0, 19}));
    EXPECT_EQ(b.TipData.GetLevelTipUnlockedNum(0, 5), 1);
    EXPECT_EQ(b.TipData.GetLevelTipUnlockedNum(11, 0), 20);
    EXPECT_EQ(b.TipData.GetLevelTipUnlockedNum(-3, std::numeric_limits<std::int32_t>::min()), 0);
    // The user's slot 0 is there too: every user has one.
    EXPECT_TRUE(User(*back, "Zoë \"the\" \\ tester\n").UserSlotDataDict.contains(0));
}

// JSON allows only text as member names, so the integer keys of the maps are written as decimal
// digits with a minus sign where needed, here "-1" and "10".
TEST(GameSaveJsonTest, IntegerKeysAreDecimalTextAndTextIsPlainUtf8) {
    GameSaveData d = NewGame();
    TipData& tips = Slot(d, "Default_UserName", 0).TipData;
    tips.UnlockLevelTip(10, 2);
    tips.UnlockLevelTip(-1, 0);
    d.GameName = "é\t";
    const std::string text = GameSaveJson::Write(d);
    EXPECT_NE(text.find(R"("ChatperTipDataDict":{"-1":{"LevelTipDataDict":{"0":0}},"10":{"LevelTipDataDict":{"2":0}}})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"GameName\":\"\xC3\xA9\\t\""), std::string::npos) << text;
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF); // no byte-order mark
}

TEST(GameSaveJsonTest, OutputIsCompactStandardJsonWithTheStandardEscapes) {
    GameSaveData d = NewGame();
    std::string every;
    // Starts at 1, so the text holds every ASCII character but the zero byte: the control
    // characters, the quote, the backslash and 0x7F. The three characters added next take two,
    // three and four bytes in UTF-8.
    for (int c = 1; c < 0x80; ++c) every.push_back(static_cast<char>(c));
    every += "é中😀";
    d.GameName = every;
    d.AddNewUser(every);
    // Null records at each level of the tree put the null form into the byte comparison too.
    d.UserDataDict["Ghost"] = nullptr;
    UserData& u = User(d, every);
    u.UserSlotDataDict[-9] = nullptr;
    Slot(d, every, 0).TipData.ChatperTipDataDict[4] = nullptr;
    Slot(d, every, 0).TipData.UnlockLevelTip(std::numeric_limits<std::int32_t>::min(), 2);
    const std::string text = GameSaveJson::Write(d);
    // A reference writer's compact form of the same tree, member order kept: byte for byte.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
    EXPECT_NE(text.find(R"(\u0001\u0002)"), std::string::npos);
    EXPECT_NE(text.find(R"(\b\t\n\u000b\f\r)"), std::string::npos);
}

TEST(GameSaveJsonTest, TextThatIsNotUtf8IsRefusedNamingTheMember) {
    GameSaveData d = NewGame();
    // The byte FF never occurs in UTF-8. The error has to give the path of the member, since a
    // document holds many texts.
    Slot(d, "Default_UserName", 0).PlayerGlobalData.PlayerName = "bad\xFF";
    try {
        GameSaveJson::Write(d);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("PlayerGlobalData.PlayerName"), std::string::npos) << e.what();
    }
    // Four ways to be malformed: an overlong form of the slash, a surrogate (U+D800), a code point
    // past U+10FFFF (U+110000), and a three-byte character cut after two bytes. A check of lead
    // bytes alone would let some of them through.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
        GameSaveData other = NewGame();
        other.GameVersion = bad;
        EXPECT_THROW(GameSaveJson::Write(other), std::runtime_error);
    }
}

// A key with a null record is not the same as a missing key: it must stay in the map, be written
// as null and come back as a null pointer.
TEST(GameSaveJsonTest, AbsentRecordsAreWrittenAsNullAndReadBackAsAbsent) {
    GameSaveData d = NewGame();
    d.UserDataDict["Ghost"] = nullptr;
    User(d, "Default_UserName").UserSlotDataDict[-9] = nullptr;
    Slot(d, "Default_UserName", 0).TipData.ChatperTipDataDict[4] = nullptr;
    const std::string text = GameSaveJson::Write(d);
    EXPECT_NE(text.find(R"("Ghost":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("-9":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("4":null)"), std::string::npos);
    auto back = GameSaveJson::Read(text);
    // Looked up directly in the map, because User would dereference the null pointer.
    EXPECT_EQ(back->UserDataDict.at("Ghost"), nullptr);
    EXPECT_EQ(User(*back, "Default_UserName").UserSlotDataDict.at(-9), nullptr);
    EXPECT_EQ(Slot(*back, "Default_UserName", 0).TipData.ChatperTipDataDict.at(4), nullptr);
    EXPECT_EQ(GameSaveJson::Write(*back), text);
}

// The reader starts from the values of a new document and overwrites only what the text gives.
// PermitSound turns false as told while PermitBGM beside it keeps its true, and the unknown
// "Extra" and "Volume" are skipped whatever their type.
TEST(GameSaveJsonMergeTest, MissingMembersKeepNewValuesAndUnknownOnesAreIgnored) {
    auto d = GameSaveJson::Read(
        R"({"Extra":[1,{"x":2}],"UserDataDict":{"Default_UserName":{"UserSettingData":{"PermitSound":false,"Volume":3},)"
        R"("UserSlotDataDict":{"0":{"PlayerGlobalData":{"UnlockChapterIndex":1,"UnlockLevelList":[4,2]}}}}}})");
    EXPECT_EQ(d->GameName, "Quorbel");
    EXPECT_EQ(d->GameVersion, "V0-0");
    const UserData& u = User(*d, "Default_UserName");
    EXPECT_EQ(u.UserName, "Default_UserName");
    EXPECT_EQ(u.UserSettingData.Setting1, 0);
    EXPECT_FALSE(u.UserSettingData.PermitSound);
    EXPECT_TRUE(u.UserSettingData.PermitBGM);
    EXPECT_FALSE(u.UserSettingData.PermitStory); // a file without it: story texts off
    const UserSlotData& s = Slot(*d, "Default_UserName", 0);
    EXPECT_EQ(s.PlayerGlobalData.PlayerName, "DefaultPlayer");
    // The list is taken as the file gives it, neither sorted nor joined with other entries.
    EXPECT_EQ(s.PlayerGlobalData.UnlockLevelList(), (List{4, 2}));
    EXPECT_TRUE(s.TipData.ChatperTipDataDict.empty());
}

// A null member differs from a missing one: a missing GameName keeps "Quorbel", a null one becomes
// the empty text. For maps, null also holds back the default user or slot 0 that would otherwise
// be merged in.
TEST(GameSaveJsonMergeTest, NullStringsListsAndMapsAreAbsentNotNew) {
    auto d = GameSaveJson::Read(
        R"({"GameName":null,"GameVersion":null,"UserDataDict":{"Default_UserName":{"UserName":null,)"
        R"("UserSlotDataDict":{"0":{"PlayerGlobalData":{"PlayerName":null,"UnlockChapterIndex":2,"UnlockLevelList":null},)"
        R"("TipData":{"ChatperTipDataDict":{"1":{"LevelTipDataDict":null}}}}}},"Ann":{"UserSlotDataDict":null}}})");
    EXPECT_EQ(d->GameName, "");
    EXPECT_EQ(d->GameVersion, "");
    EXPECT_EQ(User(*d, "Default_UserName").UserName, "");
    const PlayerGlobalData& p = Slot(*d, "Default_UserName", 0).PlayerGlobalData;
    EXPECT_EQ(p.PlayerName, "");
    EXPECT_EQ(p.UnlockChapterIndex, 2);
    EXPECT_TRUE(p.UnlockLevelList().empty());
    EXPECT_TRUE(Slot(*d, "Default_UserName", 0).TipData.ChatperTipDataDict.at(1)->LevelTipDataDict.empty());
    EXPECT_TRUE(User(*d, "Ann").UserSlotDataDict.empty()) << "a null map has no slot 0 merged in";

    auto none = GameSaveJson::Read(R"({"UserDataDict":null})");
    EXPECT_TRUE(none->UserDataDict.empty()) << "a null user map has no default user merged in";

    // Written back, the absent maps are null again ({} would gain the default entries).
    for (const GameSaveData* doc : {d.get(), none.get()}) {
        const std::string text = GameSaveJson::Write(*doc);
        EXPECT_EQ(GameSaveJson::Write(*GameSaveJson::Read(text)), text);
    }
    // Ann's UserName is "Default_UserName" because her entry has no such member and is read over a
    // new user; the key is not copied into the record. Her null slot map is written as null again.
    EXPECT_NE(GameSaveJson::Write(*d).find(R"("Ann":{"UserName":"Default_UserName",)"
                                           R"("UserSettingData":{"Setting1":0,"PermitSound":true,"PermitBGM":true,)"
                                           R"("PermitStory":false},"UserSlotDataDict":null})"),
              std::string::npos);
    EXPECT_EQ(GameSaveJson::Write(*none), R"({"GameName":"Quorbel","GameVersion":"V0-0","UserDataDict":null})");
}

// Settings, player data and hint data have no pointer that could be null, so a null in the file
// sets their members to zero, false or empty. PermitSound shows the difference: left out it would
// stay true, but here it is false. SlotID 3 stands beside the nulls and is kept.
TEST(GameSaveJsonMergeTest, NullRecordsHeldByValueHaveEveryMemberAbsent) {
    auto d = GameSaveJson::Read(
        R"({"UserDataDict":{"A":{"UserSettingData":null,"UserSlotDataDict":{"0":{"SlotID":3,)"
        R"("PlayerGlobalData":null,"TipData":null}}}}})");
    const UserSettingData& s = User(*d, "A").UserSettingData;
    EXPECT_EQ(s.Setting1, 0);
    EXPECT_FALSE(s.PermitSound);
    EXPECT_FALSE(s.PermitBGM);
    EXPECT_FALSE(s.PermitStory);
    const UserSlotData& slot = Slot(*d, "A", 0);
    EXPECT_EQ(slot.SlotID, 3);
    EXPECT_EQ(slot.PlayerGlobalData.PlayerName, "");
    EXPECT_EQ(slot.PlayerGlobalData.UnlockChapterIndex, 0);
    EXPECT_TRUE(slot.PlayerGlobalData.UnlockLevelList().empty());
    EXPECT_TRUE(slot.TipData.ChatperTipDataDict.empty());
}

// The map entries of the file are added to those of a new document, so the default user is there
// although the file does not name it. The same rule holds one level down, for slot 0.
TEST(GameSaveJsonMergeTest, AFileHoldingOnlyAnotherUserStillYieldsTheDefaultUser) {
    auto d = GameSaveJson::Read(
        R"({"GameName":"Quorbel","GameVersion":"V0-0","UserDataDict":{"Ann":{"UserName":"Ann",)"
        R"("UserSlotDataDict":{"3":{"SlotID":3,"PlayerGlobalData":{"UnlockLevelList":[1]}}}}}})");
    ASSERT_EQ(d->UserDataDict.size(), 2u);
    const UserSlotData& defaultSlot = Slot(*d, "Default_UserName", 0);
    EXPECT_TRUE(defaultSlot.PlayerGlobalData.UnlockLevelList().empty());
    // Ann keeps the file's slot 3 and gains a new slot 0.
    const UserData& ann = User(*d, "Ann");
    EXPECT_EQ(ann.UserName, "Ann");
    EXPECT_EQ(ann.UserSlotDataDict.size(), 2u);
    EXPECT_EQ(ann.UserSlotDataDict.at(3)->PlayerGlobalData.UnlockLevelList(), (List{1}));
    EXPECT_TRUE(ann.UserSlotDataDict.at(0)->PlayerGlobalData.UnlockLevelList().empty());
}

TEST(GameSaveJsonMergeTest, AFileEntryReplacesTheNewEntryWhole) {
    // The file's user "Default_UserName" is read over a new user, not over the new document's
    // user: its slot 0 has no level list unless the file gives one.
    auto d = GameSaveJson::Read(R"({"UserDataDict":{"Default_UserName":{"UserSlotDataDict":{"0":{}}}}})");
    EXPECT_TRUE(Slot(*d, "Default_UserName", 0).PlayerGlobalData.UnlockLevelList().empty());
    // Keys with leading zeros or a sign still name the slot's number; the last one read wins.
    auto e = GameSaveJson::Read(R"({"UserDataDict":{"X":{"UserSlotDataDict":{"-2":{"SlotID":5},"007":{"SlotID":7}}}}})");
    // The sign belongs to the number, and "007" is found below under 7.
    EXPECT_EQ(Slot(*e, "X", -2).SlotID, 5);
    EXPECT_EQ(Slot(*e, "X", 7).SlotID, 7);
}

// What counts is the value, not the spelling: 3.0 is taken as 3, whereas 1.5 is among the rejected
// texts.
TEST(GameSaveJsonMergeTest, WholeNumbersSpelledAsDecimalsAreAccepted) {
    auto d = GameSaveJson::Read(R"({"UserDataDict":{"Default_UserName":{"UserSettingData":{"Setting1":3.0}}}})");
    EXPECT_EQ(User(*d, "Default_UserName").UserSettingData.Setting1, 3);
    // A byte-order mark at the start (EF BB BF) is skipped on reading, although Write puts none
    // there.
    auto bom = GameSaveJson::Read("\xEF\xBB\xBF{\"GameName\":\"B\"}");
    EXPECT_EQ(bom->GameName, "B");
}

// One text that Read must refuse. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct RejectedCase {
    const char* name;
    const char* text;
    const char* where; // a piece the error must contain
};

class GameSaveJsonRejectTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(GameSaveJsonRejectTest, SaysWhatAndWhere) {
    const std::string error = ReadError(GetParam().text);
    // Stops here when the text was accepted, since an empty error could only give a confusing
    // second failure.
    ASSERT_FALSE(error.empty()) << "accepted: " << GetParam().text;
    EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
}

// The first rows fail as a whole text; 6e666 is among them because no double can hold it. The
// others are valid JSON with a wrong value, and the error must give the path to it, with map keys
// in brackets and quotes and list positions as numbers. Null is refused for numbers and booleans,
// though strings, lists, maps and records accept it. The integer limits are tested one step
// outside, at 2147483648 and -2147483649. Keys must be pure numbers: " 1" fails although "007" is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, GameSaveJsonRejectTest,
    ::testing::Values(
        RejectedCase{"Empty", "", "empty"}, RejectedCase{"Blank", " \n\t", "empty"},
        RejectedCase{"Null", "null", "null"}, RejectedCase{"Array", "[]", "expected an object, found array"},
        RejectedCase{"Truncated", R"({"GameName":"Quorbel","UserDa)", "not valid JSON"},
        RejectedCase{"TrailingGarbage", R"({"GameName":"Q"}x)", "not valid JSON"},
        RejectedCase{"InvalidUtf8", "{\"GameName\":\"\xFF\"}", "not valid JSON"},
        RejectedCase{"NumberBeyondDouble", R"({"UserDataDict":{"A":{"UserSettingData":{"Setting1":6e666}}}})",
                     "not valid JSON"},
        RejectedCase{"StringAsBool",
                     R"({"UserDataDict":{"Default_UserName":{"UserSettingData":{"PermitSound":"yes"}}}})",
                     R"(UserDataDict["Default_UserName"].UserSettingData.PermitSound: expected true or false, found string)"},
        RejectedCase{"NumberAsString", R"({"GameName":5})", "GameName: expected a string, found number"},
        RejectedCase{"NullBool", R"({"UserDataDict":{"A":{"UserSettingData":{"PermitStory":null}}}})",
                     R"(UserDataDict["A"].UserSettingData.PermitStory: expected true or false, found null)"},
        RejectedCase{"NullNumber", R"({"UserDataDict":{"A":{"UserSettingData":{"Setting1":null}}}})",
                     R"(UserDataDict["A"].UserSettingData.Setting1: expected a whole number)"},
        RejectedCase{"NullSlotId", R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"SlotID":null}}}}})",
                     R"(UserSlotDataDict["0"].SlotID: expected a whole number from -2147483648 to 2147483647, found null)"},
        RejectedCase{"NullChapterIndex",
                     R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"PlayerGlobalData":{"UnlockChapterIndex":null}}}}}})",
                     "PlayerGlobalData.UnlockChapterIndex: expected a whole number"},
        RejectedCase{"NullHintStep",
                     R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"TipData":{"ChatperTipDataDict":{"2":{"LevelTipDataDict":{"4":null}}}}}}}}})",
                     R"(LevelTipDataDict["4"]: expected a whole number)"},
        RejectedCase{"UserNotAnObject", R"({"UserDataDict":{"A":3}})", R"(UserDataDict["A"]: expected an object)"},
        RejectedCase{"MapNotAnObject", R"({"UserDataDict":[]})", "UserDataDict: expected an object, found array"},
        RejectedCase{"SlotKeyNotANumber", R"({"UserDataDict":{"A":{"UserSlotDataDict":{"one":{}}}}})",
                     R"(UserSlotDataDict: the key "one" is not a whole number)"},
        RejectedCase{"SlotKeyTooLarge", R"({"UserDataDict":{"A":{"UserSlotDataDict":{"2147483648":{}}}}})",
                     R"(the key "2147483648")"},
        RejectedCase{"SlotKeyWithSpace", R"({"UserDataDict":{"A":{"UserSlotDataDict":{" 1":{}}}}})", R"(the key " 1")"},
        RejectedCase{"IntTooLarge", R"({"UserDataDict":{"A":{"UserSettingData":{"Setting1":2147483648}}}})",
                     "Setting1: expected a whole number from -2147483648 to 2147483647, found 2147483648"},
        RejectedCase{"IntTooSmall", R"({"UserDataDict":{"A":{"UserSettingData":{"Setting1":-2147483649}}}})",
                     "Setting1: expected a whole number"},
        RejectedCase{"Fraction", R"({"UserDataDict":{"A":{"UserSettingData":{"Setting1":1.5}}}})", "found 1.5"},
        RejectedCase{"ListNotAnArray",
                     R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"PlayerGlobalData":{"UnlockLevelList":{}}}}}}})",
                     "PlayerGlobalData.UnlockLevelList: expected an array"},
        RejectedCase{"ListElementNull",
                     R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"PlayerGlobalData":{"UnlockLevelList":[0,null]}}}}}})",
                     "UnlockLevelList[1]: expected a whole number"},
        RejectedCase{"HintStepNotANumber",
                     R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"TipData":{"ChatperTipDataDict":{"2":{"LevelTipDataDict":{"4":true}}}}}}}}})",
                     R"(ChatperTipDataDict["2"].LevelTipDataDict["4"]: expected a whole number)"},
        RejectedCase{"HintLevelKeyNotANumber",
                     R"({"UserDataDict":{"A":{"UserSlotDataDict":{"0":{"TipData":{"ChatperTipDataDict":{"2":{"LevelTipDataDict":{"x":1}}}}}}}}})",
                     R"(LevelTipDataDict: the key "x")"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tovrin::Core
