// Tests of the save system: first start, saving, loading back, broken files, files without
// progress, files of a newer version, failed writes and what the player is told, users.
// SPDX-License-Identifier: MIT
#include "save/GameSaveSystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/ErrorText.h"
#include "engine/Files.h"
#include "engine/PersistentStorageError.h"
#include "engine/PlatformLog.h"
#include "engine/UnobservedErrors.h"
#include "save/GameSaveJson.h"
#include "tests/support/TempDataFolder.h"

namespace Tovrin::Core {
namespace {

using List = std::vector<std::int32_t>;
using testsupport::DrainUntilDone;

// The tests compare saved files with this byte for byte, so member order, key spelling, the
// missing white space and each default value all count. It also feeds two broken-file cases: cut
// after 120 bytes it is invalid JSON, and followed by a long run of spaces it is valid but too
// large.
constexpr const char* kNewGameFile =
    R"({"GameName":"Quorbel","GameVersion":"V0-0","UserDataDict":{"Default_UserName":{"UserName":"Default_UserName",)"
    R"("UserSettingData":{"Setting1":0,"PermitSound":true,"PermitBGM":true,"PermitStory":false},)"
    R"("UserSlotDataDict":{"0":{"SlotID":0,"PlayerGlobalData":{"PlayerName":"DefaultPlayer","UnlockChapterIndex":0,)"
    R"("UnlockLevelList":[0]},"TipData":{"ChatperTipDataDict":{}}}}}}})";

// Binary mode keeps the bytes as given, which matters for cases holding NUL and control bytes. The
// stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before the caller goes on to Load. An existing file at the path is replaced.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Result rethrows the error a faulted task holds, and its message is returned. A task that
// succeeded gives an empty string, so a test that searches for a piece of the message fails when
// no error came. Callers drain the task first.
std::string ErrorText(const engine::Task<void>& task) {
    try {
        task.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Directory iteration has no defined order, so the names are sorted to be comparable with a fixed
// list. Folders and leftover files are listed as well, which lets a test prove that a save leaves
// nothing extra behind.
std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The save system is one instance shared by the whole process, so each test resets it before and
// after itself. Otherwise the document, the current user and the selected slot of one test would
// leak into the next. Log lines are collected in mLog, where tests count them and search them.
class GameSaveSystemTest : public ::testing::Test {
protected:
    GameSaveSystemTest() : mSaves(GameSaveSystem::Instance()) {
        mSaves.ResetForTests();
        // The sink captures this fixture, so it must not stay installed longer than the fixture
        // lives. The line arrives as a view and is copied into a string, because the tests read it
        // long after the logging call has returned.
        mOldSink = engine::PlatformLog::SetSink(
            [this](engine::PlatformLog::Level, std::string_view line) { mLog.emplace_back(line); });
    }
    ~GameSaveSystemTest() override {
        // The destructor body runs before the members are destroyed, so the old sink is back
        // before mLog goes away, and the save system is reset while the temporary folder object
        // still exists.
        engine::PlatformLog::SetSink(mOldSink);
        mSaves.ResetForTests();
    }

    // Starts the load and drains until its task is done; the tests look at the document only after
    // that. The ASSERT macros need a function returning void, and a failure in one leaves only
    // this helper, not the test that called it.
    void Load() {
        engine::Task<void> load = mSaves.Load();
        ASSERT_TRUE(DrainUntilDone(load));
        ASSERT_FALSE(load.IsFaulted()) << ErrorText(load);
    }
    void Save() {
        engine::Task<void> save = mSaves.Save();
        ASSERT_TRUE(DrainUntilDone(save));
        ASSERT_FALSE(save.IsFaulted()) << ErrorText(save);
    }
    // Reads the file from disk each time, so the result shows what a save really left there and
    // not what the save system holds in memory.
    std::string SavedText() const { return engine::Files::ReadAllText(mFolder.SaveFile()); }
    // Uses the game's own writer on the document in memory. Comparing it with SavedText therefore
    // shows whether the file holds the current state in full, without a test having to list the
    // members.
    std::string DocumentText() const { return GameSaveJson::Write(*mSaves.Document()); }
    // Looks up the current user and slot on each call. After SetUserName, a reset or a new
    // document, call it again instead of keeping the old reference.
    PlayerGlobalData& Progress() { return mSaves.UserSlotData().PlayerGlobalData; }

    testsupport::TempDataFolder mFolder;
    GameSaveSystem& mSaves;
    std::vector<std::string> mLog;
    engine::PlatformLog::Sink mOldSink;
};

TEST_F(GameSaveSystemTest, FirstStartMakesANewGameAndNoFile) {
    Load();
    EXPECT_EQ(Progress().UnlockChapterIndex, 0);
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    const UserSettingData& s = mSaves.UserData().UserSettingData;
    EXPECT_EQ(s.Setting1, 0);
    EXPECT_TRUE(s.PermitSound);
    EXPECT_TRUE(s.PermitBGM);
    EXPECT_FALSE(s.PermitStory);
    // Loading must not create a save file: a new game exists only in memory until the first Save.
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    EXPECT_TRUE(mLog.empty());
}

TEST_F(GameSaveSystemTest, FirstSaveWritesTheNewGameExactlyAndNothingElse) {
    Load();
    Save();
    EXPECT_EQ(SavedText(), kNewGameFile);
    // Beside the save file only the data folder's lock file, which Load made.
    EXPECT_EQ(FileNames(mFolder.Path()), (std::vector<std::string>{"QuorbelV0-0.json", "quorbel.lock"}));
}

TEST_F(GameSaveSystemTest, SaveTakesTheDocumentOfItsOwnMoment) {
    Load();
    engine::Task<void> save = mSaves.Save();
    // Taken after Save has returned but before the document is changed, so it equals what Save
    // saw. If the write read the live document later, the file would include chapter 2 and differ
    // from this text.
    const std::string atSave = DocumentText();
    Progress().UnLockChapter(2); // after Save returned: not part of this write
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_EQ(SavedText(), atSave);
}

TEST_F(GameSaveSystemTest, OverlappingSavesLeaveTheNewestDocument) {
    Load();
    std::vector<engine::Task<void>> saves;
    // All thirty saves are started before any is waited for. Setting1 gives each document a
    // different value, so if an older write landed last the file would hold a number below 30 and
    // differ from the document in memory.
    for (int i = 1; i <= 30; ++i) {
        mSaves.UserSlotData().TipData.UnlockLevelTip(i % 4, i);
        mSaves.UserData().UserSettingData.Setting1 = i;
        saves.push_back(mSaves.Save());
    }
    // Every task is drained before the file is read; a write still under way could otherwise
    // change it after the comparison.
    for (const auto& s : saves) ASSERT_TRUE(DrainUntilDone(s));
    for (const auto& s : saves) EXPECT_FALSE(s.IsFaulted()) << ErrorText(s);
    EXPECT_EQ(SavedText(), DocumentText());
}

TEST_F(GameSaveSystemTest, SavedDocumentLoadsBackWhole) {
    Load();
    mSaves.SetUserName("Default_UserName");
    // Unlocking chapter 3 in a new game grows the level list to four entries, one for each of the
    // chapters 0 to 3. Setting level 9 in chapter 1 then gives 0, 9, 0, 0, the list expected after
    // loading.
    Progress().UnLockChapter(3);
    Progress().UnLockLevel(1, 9);
    mSaves.UserSlotData().TipData.UnlockLevelTip(2, 14);
    mSaves.UserSlotData().TipData.Test_UnlockLevelAllTip(12, 3);
    UserSettingData& s = mSaves.UserData().UserSettingData;
    s.PermitBGM = false;
    s.PermitStory = true;
    // A second user with a different setting shows that the users stay apart in the file:
    // PermitStory is changed for the default user only, PermitSound for Ann only.
    mSaves.SetUserName("Ann");
    mSaves.UserData().UserSettingData.PermitSound = false;
    Save();
    const std::string before = DocumentText();

    // The reset drops the document in memory, so what is compared below can only have come from
    // the file. It also ends the selection of Ann: the level list checked after the load is the
    // default user's, with no SetUserName in between.
    mSaves.ResetForTests();
    Load();
    EXPECT_EQ(DocumentText(), before);
    EXPECT_EQ(Progress().UnlockLevelList(), (List{0, 9, 0, 0}));
    EXPECT_EQ(mSaves.UserSlotData().TipData.GetLevelTipUnlockedNum(12, 3), 20);
    EXPECT_TRUE(mSaves.UserData().UserSettingData.PermitStory);
    mSaves.SetUserName("Ann");
    EXPECT_FALSE(mSaves.UserData().UserSettingData.PermitSound);
}

// A valid file whose progress opens no level: the first level is always playable.
struct NoProgressFile {
    const char* name;
    std::string bytes;
    const char* reason; // a piece of the logged reason
    bool storyOn;       // the file's settings are kept
};

class GameSaveSystemNoProgressTest : public GameSaveSystemTest, public ::testing::WithParamInterface<NoProgressFile> {};

// Covers files that parse but give the default user no usable level. The progress starts anew and
// the file is moved aside, yet the settings it held live on in the new document.
TEST_P(GameSaveSystemNoProgressTest, StartsAsANewGameKeepingTheFileAsideAndTheSettings) {
    const std::string bytes = GetParam().bytes;
    WriteFile(mFolder.SaveFile(), bytes);
    Load();
    mSaves.SetUserName("Default_UserName"); // as the game's start-up does
    EXPECT_EQ(Progress().UnlockChapterIndex, 0);
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    // The files built by WithProgress turn PermitStory on, while a new game has it off. So true
    // here proves the setting came from the file, and false is simply the default.
    EXPECT_EQ(mSaves.UserData().UserSettingData.PermitStory, GetParam().storyOn);

    const auto aside = mFolder.Path() / "QuorbelV0-0.json.broken-1";
    // The file is moved, not copied: until the next Save nothing stands at the save path. The
    // numbered copy must hold the original bytes, not a rewritten form of them.
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    EXPECT_EQ(engine::Files::ReadAllText(aside), bytes);
    // One line tells the whole story: where the file was, where it is now and why it was not used.
    // A second line for the same file would fail the test.
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find(mFolder.SaveFile().string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(aside.string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(GetParam().reason), std::string::npos) << mLog[0];
    Save();
    EXPECT_EQ(SavedText(), DocumentText());
    EXPECT_EQ(engine::Files::ReadAllText(aside), bytes);
}

// Wraps the given JSON, which must be a whole object, as the progress of slot 0 of the default
// user. The five closing braces end the slot, the slot map, the user, the user map and the
// document.
std::string WithProgress(const std::string& progress) {
    return R"({"UserDataDict":{"Default_UserName":{"UserSettingData":{"PermitStory":true},)"
           R"("UserSlotDataDict":{"0":{"PlayerGlobalData":)" +
           progress + "}}}}}";
}

// Two kinds of reason are told apart. A missing or empty user map, or one with only another user,
// ends as an empty level list of the default user, whereas a null map or a null user is reported
// as no progress of that user. Negative numbers are refused too, so -5 as a level and -1 as a
// chapter both count as no progress.
INSTANTIATE_TEST_SUITE_P(
    Files, GameSaveSystemNoProgressTest,
    ::testing::Values(
        NoProgressFile{"EmptyObject", "{}", "level list of user \"Default_UserName\", slot 0 is empty", false},
        NoProgressFile{"EmptyUserMap", R"({"UserDataDict":{}})", "is empty", false},
        NoProgressFile{"NullUserMap", R"({"UserDataDict":null})", "no progress of user", false},
        NoProgressFile{"OnlyAnotherUser", R"({"UserDataDict":{"Ann":{"UserName":"Ann"}}})", "is empty", false},
        NoProgressFile{"NullUser", R"({"UserDataDict":{"Default_UserName":null}})", "no progress of user", false},
        NoProgressFile{"EmptyLevelList", WithProgress(R"({"UnlockLevelList":[]})"), "is empty", true},
        NoProgressFile{"NegativeLevel", WithProgress(R"({"UnlockLevelList":[-5]})"), "is -5", true},
        NoProgressFile{"NegativeChapter", WithProgress(R"({"UnlockChapterIndex":-1,"UnlockLevelList":[0]})"),
                       "unlocked chapter", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSaveSystemTest, FileWithProgressIsKeptInPlace) {
    const std::string bytes = WithProgress(R"({"UnlockChapterIndex":1,"UnlockLevelList":[0,3]})");
    WriteFile(mFolder.SaveFile(), bytes);
    Load();
    EXPECT_EQ(Progress().UnlockLevelList(), (List{0, 3}));
    // The file leaves out members such as GameName that a save would write. Equal bytes therefore
    // show that Load only read it and did not rewrite it in full form.
    EXPECT_EQ(SavedText(), bytes);
    EXPECT_TRUE(mLog.empty());
}

// A file a newer version wrote holds members this one cannot keep: a copy of it survives the
// first save, and the file itself is then written in this version's form.
TEST_F(GameSaveSystemTest, NewerFileIsKeptAsideOnceBeforeItIsFirstSavedOver) {
    // Unknown members stand at several depths: Cloud in the document, Volume in the settings,
    // Stars in the progress and Medals in the slot. The one level list entry, 2, is known and must
    // still load.
    const std::string newer =
        R"({"GameVersion":"V0-1","Cloud":{"id":7},"UserDataDict":{"Default_UserName":{"UserSettingData":{"Volume":3},)"
        R"("UserSlotDataDict":{"0":{"PlayerGlobalData":{"UnlockLevelList":[2],"Stars":[3]},"Medals":[]}}}}})";
    WriteFile(mFolder.SaveFile(), newer);
    // The first number is already taken, so the copy must go to newer-2 and leave this one
    // untouched.
    WriteFile(mFolder.Path() / "QuorbelV0-0.json.newer-1", "an earlier copy");
    Load();
    EXPECT_EQ(Progress().UnlockLevelList(), List{2});
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(SavedText(), newer); // nothing happens before a save

    Progress().UnLockLevel(0, 3);
    Save();
    const auto aside = mFolder.Path() / "QuorbelV0-0.json.newer-2";
    EXPECT_EQ(engine::Files::ReadAllText(aside), newer);
    EXPECT_EQ(engine::Files::ReadAllText(mFolder.Path() / "QuorbelV0-0.json.newer-1"), "an earlier copy");
    EXPECT_EQ(SavedText(), DocumentText());
    ASSERT_EQ(mLog.size(), 1u);
    // The log line names both files and the members that would be lost. A nested member is given
    // with its parent, so that a reader can find it in the copy.
    for (const std::string& piece : {mFolder.SaveFile().string(), aside.string(), std::string(R"("Cloud")"),
                                     std::string(R"(PlayerGlobalData."Stars")")})
        EXPECT_NE(mLog[0].find(piece), std::string::npos) << piece << " in " << mLog[0];

    // Once: neither the next save nor the next start makes another copy.
    Save();
    // After the first save the file holds only members this version knows, so loading it again
    // finds nothing to keep aside. The log lines survive the reset, so the count below covers both
    // runs.
    mSaves.ResetForTests();
    Load();
    Save();
    EXPECT_EQ(FileNames(mFolder.Path()), (std::vector<std::string>{"QuorbelV0-0.json", "QuorbelV0-0.json.newer-1",
                                                                   "QuorbelV0-0.json.newer-2", "quorbel.lock"}));
    EXPECT_EQ(mLog.size(), 1u);
}

TEST_F(GameSaveSystemTest, OverlappingSavesOfANewerFileMakeOneCopy) {
    WriteFile(
        mFolder.SaveFile(),
        R"({"Cloud":1,"UserDataDict":{"Default_UserName":{"UserSlotDataDict":{"0":{"PlayerGlobalData":{"UnlockLevelList":[0]}}}}}})");
    Load();
    std::vector<engine::Task<void>> saves;
    // The five saves are started together, and each could still see the newer file on disk. Only
    // one copy may result; a second one would appear as newer-2 in the list of names.
    for (int i = 1; i <= 5; ++i) {
        Progress().UnLockLevel(0, i);
        saves.push_back(mSaves.Save());
    }
    for (const auto& save : saves) ASSERT_TRUE(DrainUntilDone(save));
    for (const auto& save : saves) EXPECT_FALSE(save.IsFaulted()) << ErrorText(save);
    EXPECT_EQ(SavedText(), DocumentText());
    EXPECT_EQ(FileNames(mFolder.Path()),
              (std::vector<std::string>{"QuorbelV0-0.json", "QuorbelV0-0.json.newer-1", "quorbel.lock"}));
}

TEST_F(GameSaveSystemTest, SetUserNameAddsTheUserOnceAndMakesItCurrent) {
    Load();
    mSaves.SetUserName("Ann");
    EXPECT_EQ(mSaves.UserData().UserName, "Ann");
    // A user added by name starts with an empty level list, unlike the default user of a new game,
    // whose list holds the single entry 0.
    EXPECT_TRUE(mSaves.UserSlotData().PlayerGlobalData.UnlockLevelList().empty());
    mSaves.UserData().UserSettingData.Setting1 = 5;
    mSaves.SetUserName("Ann");
    // The 5 set before the second call is still there, so naming an existing user selects it and
    // does not put a fresh record in its place.
    EXPECT_EQ(mSaves.UserData().UserSettingData.Setting1, 5);
    mSaves.SetUserName("Default_UserName");
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    EXPECT_EQ(mSaves.Document()->UserDataDict.size(), 2u);
}

TEST_F(GameSaveSystemTest, MissingRecordsAreErrorsAtTheCall) {
    // Before Load there is no document to look in. std::out_of_range derives from
    // std::logic_error, so these checks would accept either; the ones after Load ask for the
    // narrower type.
    EXPECT_THROW(mSaves.UserData(), std::logic_error);
    EXPECT_THROW(mSaves.UserSlotData(), std::logic_error);
    EXPECT_THROW(mSaves.SetUserName("Ann"), std::logic_error);
    Load();
    mSaves.SetUserSlotId(3);
    EXPECT_THROW(mSaves.UserSlotData(), std::out_of_range);
    EXPECT_FALSE(mSaves.UserData().UserSlotDataDict.contains(3)); // selecting a slot does not create it
    mSaves.SetUserSlotId(0);
    EXPECT_NO_THROW(mSaves.UserSlotData());
    // Removing the current user leaves its name selected. The next lookup then throws instead of
    // quietly adding the user again.
    mSaves.Document()->RemoveOldUser("Default_UserName");
    EXPECT_THROW(mSaves.UserData(), std::out_of_range);
}

TEST_F(GameSaveSystemTest, CreateNewGameDataReplacesTheDocumentWithoutWriting) {
    Load();
    Progress().UnLockChapter(4);
    Save();
    const std::string saved = SavedText();
    mSaves.CreateNewGameData();
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    // The file still holds the progress with chapter 4. Only a Save replaces it, so a new game
    // that is never saved costs the player nothing.
    EXPECT_EQ(SavedText(), saved);
}

TEST_F(GameSaveSystemTest, DeleteArchiveRemovesOnlyTheFile) {
    Load();
    mSaves.DeleteArchive(); // no file yet: nothing happens
    Progress().UnLockChapter(1);
    Save();
    mSaves.DeleteArchive();
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    // The document in memory is untouched, so a later Save could write the same progress again.
    EXPECT_EQ(Progress().UnlockChapterIndex, 1);
}

// A file the game cannot use must not stop it from starting, and must not be lost.
struct BrokenFile {
    const char* name;
    std::string bytes;
    const char* reason; // a piece of the logged reason
};

class GameSaveSystemBrokenFileTest : public GameSaveSystemTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(GameSaveSystemBrokenFileTest, IsKeptAsideAndTheGameStartsNew) {
    const std::string bytes = GetParam().bytes;
    WriteFile(mFolder.SaveFile(), bytes);
    const auto aside1 = mFolder.Path() / "QuorbelV0-0.json.broken-1";
    // An earlier broken file already has the first number, so this one must become broken-2. Both
    // are checked afterwards, since overwriting the earlier one would lose a player's data.
    WriteFile(aside1, "an earlier broken file");
    Load();

    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    const auto aside2 = mFolder.Path() / "QuorbelV0-0.json.broken-2";
    EXPECT_EQ(engine::Files::ReadAllText(aside2), bytes);
    EXPECT_EQ(engine::Files::ReadAllText(aside1), "an earlier broken file");
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find(mFolder.SaveFile().string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(aside2.string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(GetParam().reason), std::string::npos) << mLog[0].substr(0, 2000);
    // The line quotes at most a short excerpt of the file, with no raw control bytes.
    EXPECT_LT(mLog[0].size(), 1000u) << mLog[0].substr(0, 2000);
    // Where char is signed, bytes of 0x80 and above are negative. The first comparison keeps such
    // bytes, as found in UTF-8 text, from being taken for control bytes.
    EXPECT_TRUE(std::none_of(mLog[0].begin(), mLog[0].end(), [](char c) { return c >= 0 && c < 0x20; }));

    Save();
    // The save must give a plain new game, with nothing half read from the broken file mixed into
    // it.
    EXPECT_EQ(SavedText(), kNewGameFile);
    EXPECT_EQ(engine::Files::ReadAllText(aside2), bytes);
}

// Broken files whose text the error would quote at length.
const std::string kHugeString(900 * 1024, 'x');
// The double backslash puts the six characters of a JSON escape into the file. The parser turns
// them into the control byte 7, which the log must then show as text, not raw.
const std::string kHugeKey = "\\u0007" + std::string(500 * 1024, 'k');

// Garbage is given its length of 9, as its first byte is NUL and a plain literal would end there.
// TooLarge adds as many spaces as the limit allows to a document that is not empty, so it is over
// the limit whatever that limit is.
INSTANTIATE_TEST_SUITE_P(
    Files, GameSaveSystemBrokenFileTest,
    ::testing::Values(BrokenFile{"Empty", "", "empty"}, BrokenFile{"Null", "null", "null"},
                      BrokenFile{"Truncated", std::string(kNewGameFile).substr(0, 120), "not valid JSON"},
                      BrokenFile{"Garbage", std::string("\x00\x01garbage", 9), "not valid JSON"},
                      BrokenFile{"WrongKind", R"({"UserDataDict":{"Default_UserName":{"UserSettingData":{"PermitBGM":1}}}})",
                                 "PermitBGM: expected true or false"},
                      // Read and parsed, the whole text would end up in the message.
                      BrokenFile{"UnterminatedHugeString", R"({"GameName":")" + kHugeString, R"(last read: "\"xxxxx)"},
                      BrokenFile{"HugeKeyWithAControlByte",
                                 R"({"UserDataDict":{")" + kHugeKey + R"(":{"UserSettingData":{"PermitBGM":1}}}})",
                                 R"(UserDataDict["\x07kkkk)"},
                      BrokenFile{"HugeSlotKey",
                                 R"({"UserDataDict":{"A":{"UserSlotDataDict":{")" + kHugeString + R"(":{}}}}})",
                                 "is not a whole number"},
                      // Valid, but far larger than any save: refused by its size, before reading.
                      BrokenFile{"TooLarge", std::string(kNewGameFile) + std::string(GameSaveSystem::kMaxSaveFileBytes, ' '),
                                 "more than the 1048576 bytes a save file may have"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets or clears the file system's immutable flag; false where the file system or the
// process's rights do not allow it.
bool SetImmutable(const std::filesystem::path& path, bool on) {
    // The flag is set through an open descriptor, and opening read-only works for folders as well
    // as files, so both tests that need an immovable entry can use this.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The current flags are read first and only one bit is changed, so other flags of the file
        // stay as they were. An immutable file can be neither written nor renamed, even by root,
        // which plain permissions could not ensure.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(GameSaveSystemTest, BrokenFileThatCannotBeMovedAsideIsNeverSavedOver) {
    WriteFile(mFolder.SaveFile(), "{broken");
    if (!SetImmutable(mFolder.SaveFile(), true)) GTEST_SKIP() << "no immutable files here";
    // An immutable file cannot be deleted, so the flag must be off before the temporary folder is
    // cleaned up. This local object is destroyed before the fixture's members are.
    struct Unlock {
        std::filesystem::path path;
        ~Unlock() { SetImmutable(path, false); } // also when an assertion ends the test early
    } unlock{mFolder.SaveFile()};
    Load();
    EXPECT_EQ(Progress().UnlockLevelList(), List{0}); // the game still starts
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("nor moved aside"), std::string::npos) << mLog[0];

    // With the flag cleared the file system would allow the write. What stops the save now is that
    // the save system remembers it could not keep the file aside.
    SetImmutable(mFolder.SaveFile(), false);
    engine::Task<void> save = mSaves.Save();
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_NE(ErrorText(save).find("not saving over"), std::string::npos) << ErrorText(save);
    EXPECT_EQ(SavedText(), "{broken");
}

// Something other than a file at the save path is noticed at start-up, without opening it (a
// named pipe would block the read), and kept aside like a broken file.
struct NotAFile {
    const char* name;
    void (*make)(const std::filesystem::path& save);
    std::filesystem::file_type type; // what stands at the path, not following a link
    const char* reason;
};

class GameSaveSystemNotAFileTest : public GameSaveSystemTest, public ::testing::WithParamInterface<NotAFile> {};

// A folder, pipe or link is renamed as it stands. The type found under the new name must be the
// original one, so nothing was followed, opened or converted on the way.
TEST_P(GameSaveSystemNotAFileTest, IsKeptAsideAndTheGameStartsNew) {
    GetParam().make(mFolder.SaveFile());
    Load();

    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    const auto aside = mFolder.Path() / "QuorbelV0-0.json.broken-1";
    // Asks about the entry itself and does not follow links. A dangling link left at the save path
    // would look absent to a check that follows them.
    EXPECT_EQ(std::filesystem::symlink_status(mFolder.SaveFile()).type(), std::filesystem::file_type::not_found);
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), GetParam().type);
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find(mFolder.SaveFile().string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(aside.string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(GetParam().reason), std::string::npos) << mLog[0];

    Save();
    EXPECT_EQ(SavedText(), kNewGameFile);
    // The save made a new file at the save path and did not write through the entry that was moved
    // away.
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GameSaveSystemNotAFileTest,
    ::testing::Values(
        NotAFile{"Folder",
                 [](const std::filesystem::path& save) {
                     std::filesystem::create_directory(save);
                     // A file inside makes the folder non-empty, so it must be moved as a whole.
                     WriteFile(save / "inside", "kept");
                 },
                 std::filesystem::file_type::directory, "it is a folder"},
        NotAFile{"NamedPipe", [](const std::filesystem::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); },
                 std::filesystem::file_type::fifo, "named pipe"},
        NotAFile{"DanglingLink",
                 [](const std::filesystem::path& save) { std::filesystem::create_symlink("no-such-file", save); },
                 std::filesystem::file_type::symlink, "symbolic link to nothing"},
        NotAFile{"LinkToAFolder",
                 [](const std::filesystem::path& save) {
                     std::filesystem::create_directory(save.parent_path() / "elsewhere");
                     // The link target is relative to the folder the link is in. Moved aside
                     // within that same folder, the link still leads to the same place.
                     std::filesystem::create_symlink("elsewhere", save);
                 },
                 std::filesystem::file_type::symlink, "symbolic link to a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSaveSystemTest, LinkToASaveFileIsFollowed) {
    Load();
    Progress().UnLockChapter(2);
    const std::string saved = DocumentText();
    WriteFile(mFolder.Path() / "elsewhere.json", saved);
    std::filesystem::create_symlink("elsewhere.json", mFolder.SaveFile());
    // Without the reset the document built above would still be in memory, and the comparison
    // would not show that the link was read.
    mSaves.ResetForTests();
    Load();
    EXPECT_EQ(DocumentText(), saved);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(GameSaveSystemTest, FolderThatCannotBeMovedAsideIsNeverSavedOver) {
    std::filesystem::create_directory(mFolder.SaveFile());
    if (!SetImmutable(mFolder.SaveFile(), true)) GTEST_SKIP() << "no immutable folders here";
    struct Unlock {
        std::filesystem::path path;
        ~Unlock() { SetImmutable(path, false); }
    } unlock{mFolder.SaveFile()};
    Load();
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("it is a folder"), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find("nor moved aside"), std::string::npos) << mLog[0];

    // As with the broken file, the folder could be moved by now. The refusal must come from what
    // happened at Load, so that the player's folder is left alone for the rest of the run.
    SetImmutable(mFolder.SaveFile(), false);
    engine::Task<void> save = mSaves.Save();
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_NE(ErrorText(save).find("not saving over"), std::string::npos) << ErrorText(save);
    EXPECT_TRUE(std::filesystem::is_directory(mFolder.SaveFile()));
}

// Failures of Save arrive in its task, never as a throw at the call, and change nothing in memory.
TEST_F(GameSaveSystemTest, SaveBeforeLoadFaultsItsTask) {
    engine::Task<void> save = mSaves.Save();
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_NE(ErrorText(save).find("not been loaded"), std::string::npos);
}

TEST_F(GameSaveSystemTest, SaveIntoAnUnwritableFolderFaultsAndKeepsTheDocument) {
    Load();
    Progress().UnLockChapter(2);
    const std::string before = DocumentText();
    // A folder that cannot exist: its parent is a plain file.
    WriteFile(mFolder.Path() / "plain-file", "x");
    // A path below a regular file can neither be created nor opened, whatever rights the process
    // has, so this failure also occurs when the tests run as root.
    engine::DataFolder::SetOverride(mFolder.Path() / "plain-file" / "data");
    engine::Task<void> save = mSaves.Save();
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_TRUE(save.IsFaulted());
    EXPECT_NE(ErrorText(save).find("plain-file"), std::string::npos) << ErrorText(save);
    EXPECT_EQ(DocumentText(), before);

    // The next save, somewhere writable, still works.
    engine::DataFolder::SetOverride(mFolder.Path());
    Save();
    EXPECT_EQ(SavedText(), before);
}

// A save that fails is told to the player once per run, whatever fails; the document keeps
// everything, so the first save after the fault is mended writes the newest progress.
struct SaveFault {
    const char* name;
    // Breaks saving; false when this machine cannot break it that way.
    bool (*make)(const std::filesystem::path& folder);
    void (*mend)(const std::filesystem::path& folder);
    SaveFailureNotice::Reason reason;
    const char* logged; // a piece of the logged reason
};

// Runs one scenario for several ways a save can fail: save once, break saving, fail twice, mend,
// save again. Each fault brings its own make and mend, so a new one needs only another entry in
// the list.
class GameSaveSystemFaultTest : public GameSaveSystemTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(GameSaveSystemFaultTest, IsShownOnceAndALaterSaveWritesTheNewestProgress) {
    Load();
    std::vector<SaveFailureNotice::Reason> shown;
    mSaves.FailureNotice().SetShow([&](SaveFailureNotice::Reason reason) { shown.push_back(reason); });
    // This save succeeds, so the failures below are due to the fault alone. It also leaves the
    // file that one of the faults removes to put a folder in its place.
    Save();
    if (!GetParam().make(mFolder.Path())) GTEST_SKIP() << "this fault cannot be made here";
    struct Mend {
        std::filesystem::path folder;
        void (*mend)(const std::filesystem::path&);
        // On a run that passes, mend is called once in the test and again here, after the last
        // check, so each mend must bear being called twice.
        ~Mend() { mend(folder); } // also when an assertion ends the test early
    } mend{mFolder.Path(), GetParam().mend};

    // Two failures are needed to tell the two rules apart: both are logged, giving two lines, but
    // the player is shown only the first. Each round also unlocks a chapter that must survive in
    // memory.
    for (int chapter = 1; chapter <= 2; ++chapter) {
        Progress().UnLockChapter(chapter);
        engine::Task<void> save = mSaves.Save();
        ASSERT_TRUE(DrainUntilDone(save));
        ASSERT_TRUE(save.IsFaulted());
        // Already logged and shown: not reported again as an unobserved error.
        engine::UnobservedErrors::Report(save.Error());
    }
    EXPECT_EQ(shown, std::vector<SaveFailureNotice::Reason>{GetParam().reason});
    ASSERT_EQ(mLog.size(), 2u);
    for (const std::string& line : mLog) {
        EXPECT_NE(line.find("not saved"), std::string::npos) << line;
        EXPECT_NE(line.find(mFolder.Path().string()), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().logged), std::string::npos) << line;
    }

    GetParam().mend(mFolder.Path());
    Save();
    EXPECT_EQ(SavedText(), DocumentText());
    // Chapter 2 was unlocked just before the second failed save, so finding it in the document
    // that was written shows that the failures lost nothing.
    EXPECT_EQ(Progress().UnlockChapterIndex, 2);
    EXPECT_EQ(shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GameSaveSystemFaultTest,
    ::testing::Values(
        // A data folder path that is a regular file fails even for root.
        SaveFault{"DataFolderIsAFile",
                  [](const std::filesystem::path& folder) {
                      WriteFile(folder / "plain-file", "x");
                      engine::DataFolder::SetOverride(folder / "plain-file");
                      return true;
                  },
                  [](const std::filesystem::path& folder) { engine::DataFolder::SetOverride(folder); },
                  SaveFailureNotice::Reason::FolderNotWritable, "Not a directory"},
        SaveFault{"FolderInPlaceOfTheSaveFile",
                  [](const std::filesystem::path& folder) {
                      std::filesystem::remove(folder / "QuorbelV0-0.json");
                      std::filesystem::create_directory(folder / "QuorbelV0-0.json");
                      return true;
                  },
                  [](const std::filesystem::path& folder) {
                      // The overload with an error code does not throw. That matters because mend
                      // also runs from a destructor, where an exception would end the test
                      // program.
                      std::error_code ec;
                      std::filesystem::remove(folder / "QuorbelV0-0.json", ec); // only while it is an empty folder
                  },
                  SaveFailureNotice::Reason::FileNotWritable, "Is a directory"},
        SaveFault{"ReadOnlyFolder",
                  [](const std::filesystem::path& folder) {
                      // Read and execute still allow listing the folder and reaching files in it,
                      // but not creating or renaming any.
                      std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec);
                      // Root writes into it all the same.
                      const bool blocks = ::access(folder.c_str(), W_OK) != 0;
                      // When make returns false the test skips before its clean-up object exists,
                      // so the permissions have to be put back here.
                      if (!blocks) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
                      return blocks;
                  },
                  [](const std::filesystem::path& folder) {
                      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
                  },
                  SaveFailureNotice::Reason::FolderNotWritable, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailureNoticeTest, TellsAFullDiskAndAFolderItMayNotWriteFromOtherFailures) {
    using Reason = SaveFailureNotice::Reason;
    // Packs an errno value the way a failed file operation would carry it, so ReasonOf can be
    // tested for a full disk or a read-only file system without having either.
    const auto failure = [](int code) {
        return std::make_exception_ptr(std::system_error(code, std::generic_category(), "cannot write x"));
    };
    // An exceeded quota counts as a full disk, and a path component that is not a folder counts as
    // a folder that cannot be written. An I/O error, or an error with no system code, falls to
    // FileNotWritable.
    const struct {
        std::exception_ptr error;
        Reason reason;
    } cases[] = {
        {failure(ENOSPC), Reason::DiskFull},
        {failure(EDQUOT), Reason::DiskFull},
        {failure(EACCES), Reason::FolderNotWritable},
        {failure(EROFS), Reason::FolderNotWritable},
        {failure(ENOTDIR), Reason::FolderNotWritable},
        {failure(EISDIR), Reason::FileNotWritable},
        {failure(EIO), Reason::FileNotWritable},
        {std::make_exception_ptr(std::runtime_error("cannot save UserName: the text is not valid UTF-8")),
         Reason::FileNotWritable},
        {std::make_exception_ptr(engine::PersistentStorageError(
             "/data/QuorbelV0-0.json", "not kept by the browser's storage: QuotaExceededError")),
         Reason::StorageRefused},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFailureNotice::ReasonOf(c.error), c.reason) << engine::ErrorText(c.error);

    // Nothing counts as shown until there is a way to show it.
    SaveFailureNotice notice;
    // Report returns whether the player was told. With nothing to show it through it returns false
    // and does not use up the one notice, so the same failure can still be shown later.
    EXPECT_FALSE(notice.Report(Reason::DiskFull));
    std::vector<Reason> shown;
    notice.SetShow([&](Reason reason) { shown.push_back(reason); });
    EXPECT_TRUE(notice.Report(Reason::DiskFull));
    // The limit is one notice in all, not one for each reason: a different failure after the first
    // is not shown either.
    EXPECT_FALSE(notice.Report(Reason::OtherGame));
    EXPECT_EQ(shown, std::vector<Reason>{Reason::DiskFull});
}

TEST_F(GameSaveSystemTest, TextThatCannotBeWrittenFaultsTheSaveAndKeepsTheOldFile) {
    Load();
    Save();
    // The byte 0xFF never occurs in valid UTF-8. SetUserName accepts the name all the same, and
    // the error comes only when the document is turned into text for the save.
    mSaves.SetUserName("bad\xFF");
    engine::Task<void> save = mSaves.Save();
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_NE(ErrorText(save).find("UTF-8"), std::string::npos) << ErrorText(save);
    // The file still has the exact bytes of the first save, so a document that cannot be written
    // does not cost the player the last good one.
    EXPECT_EQ(SavedText(), kNewGameFile);
}

} // namespace
} // namespace Tovrin::Core
