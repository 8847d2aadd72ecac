// Tests of the save system: first start, saving, loading back, broken files, failed writes, users.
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
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "save/GameSaveJson.h"
#include "tests/support/TempDataFolder.h"

namespace Tovrin::Core {
namespace {

using List = std::vector<std::int32_t>;
using testsupport::DrainUntilDone;

// The exact bytes a save of a new game must give. The adjacent raw literals join into one string
// with no line breaks, and tests compare it with ==, so key order, spacing and the spelling of
// every key count.
constexpr const char* kNewGameFile =
    R"({"GameName":"Quorbel","GameVersion":"V0-0","UserDataDict":{"Default_UserName":{"UserName":"Default_UserName",)"
    R"("UserSettingData":{"Setting1":0,"PermitSound":true,"PermitBGM":true,"PermitStory":false},)"
    R"("UserSlotDataDict":{"0":{"SlotID":0,"PlayerGlobalData":{"PlayerName":"DefaultPlayer","UnlockChapterIndex":0,)"
    R"("UnlockLevelList":[0]},"TipData":{"ChatperTipDataDict":{}}}}}}})";

// Replaces what the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, and the bytes are there for whatever runs next. Binary mode keeps them
// unchanged.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Result() rethrows the failure the task holds. A task that succeeded gives "", in which no
// expected piece of text is found, so a missing failure also fails the test. Callers drain the
// task first.
std::string ErrorText(const engine::Task<void>& task) {
    try {
        task.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    // A directory iterator has no fixed order, hence the sort before the names are compared with a
    // literal list.
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The save system is one instance for the whole process, so the fixture resets it before and after
// each test to keep one test's document out of the next. mFolder is declared first, so the
// temporary folder exists before the instance is fetched and goes last.
class GameSaveSystemTest : public ::testing::Test {
protected:
    GameSaveSystemTest() : mSaves(GameSaveSystem::Instance()) {
        mSaves.ResetForTests();
        // Every log line is collected whatever its level, so an empty mLog means that nothing at
        // all was logged.
        mOldSink = engine::PlatformLog::SetSink(
            [this](engine::PlatformLog::Level, std::string_view line) { mLog.emplace_back(line); });
    }
    ~GameSaveSystemTest() override {
        // The sink's lambda holds this, so it must be replaced before mLog is destroyed.
        engine::PlatformLog::SetSink(mOldSink);
        mSaves.ResetForTests();
    }

    // Load and Save run the task to its end. An ASSERT here leaves only the helper: the test is
    // marked failed, but its body carries on.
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
    // What is on disk, where DocumentText is what is in memory. Comparing the two shows whether
    // the latest change was written.
    std::string SavedText() const { return engine::Files::ReadAllText(mFolder.SaveFile()); }
    std::string DocumentText() const { return GameSaveJson::Write(*mSaves.Document()); }
    // Looks the record up at each call, so it follows the current user and slot. A reference kept
    // across SetUserName would still point at the earlier user's record.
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
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    // A missing save file is the normal first start, not something to report.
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
    // Taken before the change below, while the write may still be running. If the task read the
    // document later than the call, chapter 2 would reach the file and the texts would differ.
    const std::string atSave = DocumentText();
    Progress().UnLockChapter(2); // after Save returned: not part of this write
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_EQ(SavedText(), atSave);
}

TEST_F(GameSaveSystemTest, OverlappingSavesLeaveTheNewestDocument) {
    Load();
    std::vector<engine::Task<void>> saves;
    for (int i = 1; i <= 30; ++i) {
        // The first argument cycles through 1, 2, 3, 0 while i grows, so each of the 30 saves has
        // a different document.
        mSaves.UserSlotData().TipData.UnlockLevelTip(i % 4, i);
        mSaves.UserData().UserSettingData.Setting1 = i;
        saves.push_back(mSaves.Save());
    }
    for (const auto& s : saves) ASSERT_TRUE(DrainUntilDone(s));
    for (const auto& s : saves) EXPECT_FALSE(s.IsFaulted()) << ErrorText(s);
    // The file must hold the document with Setting1 at 30. An older write that finished last would
    // leave a smaller number here.
    EXPECT_EQ(SavedText(), DocumentText());
}

TEST_F(GameSaveSystemTest, SavedDocumentLoadsBackWhole) {
    Load();
    mSaves.SetUserName("Default_UserName");
    Progress().UnLockChapter(3);
    Progress().UnLockLevel(1, 9);
    mSaves.UserSlotData().TipData.UnlockLevelTip(2, 14);
    mSaves.UserSlotData().TipData.Test_UnlockLevelAllTip(12, 3);
    UserSettingData& s = mSaves.UserData().UserSettingData;
    s.PermitBGM = false;
    s.PermitStory = true;
    mSaves.SetUserName("Ann");
    mSaves.UserData().UserSettingData.PermitSound = false;
    Save();
    const std::string before = DocumentText();

    // Drops the document in memory, so everything checked below can only have come from the file.
    mSaves.ResetForTests();
    Load();
    EXPECT_EQ(DocumentText(), before);
    // The new game's {0} has grown to indexes 0 to 3 by UnLockChapter(3), with 9 at index 1 from
    // UnLockLevel(1, 9). Ann was current at the save, yet the default user is current again after
    // the reset and load.
    EXPECT_EQ(Progress().UnlockLevelList(), (List{0, 9, 0, 0}));
    EXPECT_EQ(mSaves.UserSlotData().TipData.GetLevelTipUnlockedNum(12, 3), 20);
    EXPECT_TRUE(mSaves.UserData().UserSettingData.PermitStory);
    mSaves.SetUserName("Ann");
    EXPECT_FALSE(mSaves.UserData().UserSettingData.PermitSound);
}

TEST_F(GameSaveSystemTest, FileWithOnlyAnotherUserGivesTheDefaultUserNoLevels) {
    // A document without GameName, and a user without settings or slots, still loads: missing
    // members are no error, as the empty log shows.
    WriteFile(mFolder.SaveFile(), R"({"UserDataDict":{"Ann":{"UserName":"Ann"}}})");
    Load();
    mSaves.SetUserName("Default_UserName");
    // A user added by SetUserName starts with an empty level list. Only a new game's default user
    // gets {0}, so even chapter 0 is out of range here.
    EXPECT_TRUE(Progress().UnlockLevelList().empty());
    EXPECT_THROW(Progress().GetChapterUnlockLevel(0), std::out_of_range);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(GameSaveSystemTest, SetUserNameAddsTheUserOnceAndMakesItCurrent) {
    Load();
    mSaves.SetUserName("Ann");
    EXPECT_EQ(mSaves.UserData().UserName, "Ann");
    EXPECT_TRUE(mSaves.UserSlotData().PlayerGlobalData.UnlockLevelList().empty());
    mSaves.UserData().UserSettingData.Setting1 = 5;
    mSaves.SetUserName("Ann");
    // The 5 survives the second call, so naming a user who exists selects the record and does not
    // replace it.
    EXPECT_EQ(mSaves.UserData().UserSettingData.Setting1, 5);
    mSaves.SetUserName("Default_UserName");
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    EXPECT_EQ(mSaves.Document()->UserDataDict.size(), 2u);
}

TEST_F(GameSaveSystemTest, MissingRecordsAreErrorsAtTheCall) {
    // Nothing is loaded yet. std::out_of_range derives from std::logic_error, so these three
    // checks would accept it too, while the later ones demand the failed lookup itself.
    EXPECT_THROW(mSaves.UserData(), std::logic_error);
    EXPECT_THROW(mSaves.UserSlotData(), std::logic_error);
    EXPECT_THROW(mSaves.SetUserName("Ann"), std::logic_error);
    Load();
    // Selecting a slot that does not exist succeeds. The error comes when its data is asked for.
    mSaves.SetUserSlotId(3);
    EXPECT_THROW(mSaves.UserSlotData(), std::out_of_range);
    EXPECT_FALSE(mSaves.UserData().UserSlotDataDict.contains(3)); // selecting a slot does not create it
    mSaves.SetUserSlotId(0);
    EXPECT_NO_THROW(mSaves.UserSlotData());
    // Removing the current user does not select another one, so the next lookup fails.
    mSaves.Document()->RemoveOldUser("Default_UserName");
    EXPECT_THROW(mSaves.UserData(), std::out_of_range);
}

TEST_F(GameSaveSystemTest, CreateNewGameDataReplacesTheDocumentWithoutWriting) {
    Load();
    Progress().UnLockChapter(4);
    Save();
    // This text has chapter 4 unlocked, so a write by CreateNewGameData would show as a
    // difference.
    const std::string saved = SavedText();
    mSaves.CreateNewGameData();
    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    EXPECT_EQ(SavedText(), saved);
}

TEST_F(GameSaveSystemTest, DeleteArchiveRemovesOnlyTheFile) {
    Load();
    mSaves.DeleteArchive(); // no file yet: nothing happens
    Progress().UnLockChapter(1);
    Save();
    mSaves.DeleteArchive();
    EXPECT_FALSE(engine::Files::Exists(mFolder.SaveFile()));
    // The progress in memory outlives its file.
    EXPECT_EQ(Progress().UnlockChapterIndex, 1);
}

// A file the game cannot use must not stop it from starting, and must not be lost.
struct BrokenFile {
    // Becomes the end of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    // A std::string, not a C string, because the bytes may include zeros: Garbage starts with one
    // and gives its length, 9, explicitly.
    std::string bytes;
    const char* reason; // a piece of the logged reason
};

class GameSaveSystemBrokenFileTest : public GameSaveSystemTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(GameSaveSystemBrokenFileTest, IsKeptAsideAndTheGameStartsNew) {
    const std::string bytes = GetParam().bytes;
    WriteFile(mFolder.SaveFile(), bytes);
    const auto aside1 = mFolder.Path() / "QuorbelV0-0.json.broken-1";
    // Takes the first name, so the broken file has to go to .broken-2 and must leave this one as
    // it was.
    WriteFile(aside1, "an earlier broken file");
    Load();

    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    // The file was moved, not copied, which leaves the path free for the save at the end.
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
    // Where char is signed, bytes from 0x80 up are negative. The c >= 0 test lets them through, so
    // UTF-8 text does not count as control bytes.
    EXPECT_TRUE(std::none_of(mLog[0].begin(), mLog[0].end(), [](char c) { return c >= 0 && c < 0x20; }));

    Save();
    EXPECT_EQ(SavedText(), kNewGameFile);
    EXPECT_EQ(engine::Files::ReadAllText(aside2), bytes);
}

// Broken files whose text the error would quote at length.
const std::string kHugeString(900 * 1024, 'x');
const std::string kHugeKey = "\\u0007" + std::string(500 * 1024, 'k');

// Each reason is tied to one stage: size, JSON syntax, then the kind of a value. TooLarge adds
// only spaces, which JSON allows at the end, so nothing but its size can refuse it.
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
    // Opened for reading only, since a file with the flag set cannot be opened for writing, nor
    // can a folder, and both are passed here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The flags are read first and only this bit changes, because the second ioctl sets the
        // whole word.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(GameSaveSystemTest, BrokenFileThatCannotBeMovedAsideIsNeverSavedOver) {
    WriteFile(mFolder.SaveFile(), "{broken");
    // An immutable file cannot be renamed, even by root, which makes the move aside fail.
    if (!SetImmutable(mFolder.SaveFile(), true)) GTEST_SKIP() << "no immutable files here";
    // Destroyed before the fixture's folder, so the flag is gone by the time the file has to be
    // deleted.
    struct Unlock {
        std::filesystem::path path;
        ~Unlock() { SetImmutable(path, false); } // also when an assertion ends the test early
    } unlock{mFolder.SaveFile()};
    Load();
    EXPECT_EQ(Progress().UnlockLevelList(), List{0}); // the game still starts
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("nor moved aside"), std::string::npos) << mLog[0];

    // From here the file system would allow the write. The refusal below must therefore come from
    // what the save system remembers of the failed load.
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
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*make)(const std::filesystem::path& save);
    std::filesystem::file_type type; // what stands at the path, not following a link
    const char* reason;
};

class GameSaveSystemNotAFileTest : public GameSaveSystemTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(GameSaveSystemNotAFileTest, IsKeptAsideAndTheGameStartsNew) {
    GetParam().make(mFolder.SaveFile());
    Load();

    EXPECT_EQ(Progress().UnlockLevelList(), List{0});
    const auto aside = mFolder.Path() / "QuorbelV0-0.json.broken-1";
    // symlink_status does not follow links. A check that did would call a dangling link missing
    // although it still stood at the path.
    EXPECT_EQ(std::filesystem::symlink_status(mFolder.SaveFile()).type(), std::filesystem::file_type::not_found);
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), GetParam().type);
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find(mFolder.SaveFile().string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(aside.string()), std::string::npos) << mLog[0];
    EXPECT_NE(mLog[0].find(GetParam().reason), std::string::npos) << mLog[0];

    Save();
    EXPECT_EQ(SavedText(), kNewGameFile);
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GameSaveSystemNotAFileTest,
    ::testing::Values(
        NotAFile{"Folder",
                 [](const std::filesystem::path& save) {
                     std::filesystem::create_directory(save);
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
                     // The relative target is resolved from the link's own folder, so the link
                     // still works after being renamed within it.
                     std::filesystem::create_symlink("elsewhere", save);
                 },
                 std::filesystem::file_type::symlink, "symbolic link to a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSaveSystemTest, LinkToASaveFileIsFollowed) {
    Load();
    Progress().UnLockChapter(2);
    // Save is never called here, so the text loaded below can only come through the link.
    const std::string saved = DocumentText();
    WriteFile(mFolder.Path() / "elsewhere.json", saved);
    std::filesystem::create_symlink("elsewhere.json", mFolder.SaveFile());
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

    // With the flag cleared the folder could be moved, but the save must still refuse and leave it
    // in place.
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
    // A path through a plain file fails for every user, whereas root would pass ordinary
    // permission bits.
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

TEST_F(GameSaveSystemTest, TextThatCannotBeWrittenFaultsTheSaveAndKeepsTheOldFile) {
    Load();
    Save();
    // The byte 0xFF never occurs in UTF-8. The name is accepted in memory, and the error appears
    // only when the document is turned into text.
    mSaves.SetUserName("bad\xFF");
    engine::Task<void> save = mSaves.Save();
    ASSERT_TRUE(DrainUntilDone(save));
    EXPECT_NE(ErrorText(save).find("UTF-8"), std::string::npos) << ErrorText(save);
    // The failed save left the first save's file whole, without the new user.
    EXPECT_EQ(SavedText(), kNewGameFile);
}

} // namespace
} // namespace Tovrin::Core
