// The coach marks file: names read strictly, a newer version's names kept and written back, its
// other members ignored with one warning, writes in order, nothing written for a board opened on
// its own, and a broken file reported once and kept aside with its bytes.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "save/CoachMarksFile.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

using Tovrin::Core::CoachMarksFile;

namespace {

// Runs the coach marks file against a temporary data folder, so that FilePath points to a fresh
// place for each test. A test usually puts raw bytes there with Write, loads them, changes the
// names, and runs an engine until the file object is idle, because only then can the bytes on disk
// be compared. The parameterized class further down reuses this fixture to feed in broken texts,
// where loading alone must report the problem and move the file aside.
class CoachMarksFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetOverride(folder.Path()); }
    // The override is cleared here, before the folder member is destroyed, so the data folder
    // never points to a directory that is gone.
    void TearDown() override { engine::DataFolder::ClearOverride(); }
    static void Write(const std::string& text) {
        // Binary mode keeps the bytes as given on every platform, which the byte comparisons below
        // rely on.
        std::ofstream out(CoachMarksFile::FilePath(), std::ios::binary);
        out << text;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testsupport::TempFolder folder{"quorbel_coach"};
};

TEST_F(CoachMarksFileTest, NoFileMeansNothingShownAndNoComplaint) {
    testsupport::CapturedLog log;
    CoachMarksFile file;
    file.Load(CoachMarksFile::FilePath());
    EXPECT_TRUE(file.Names().empty());
    EXPECT_FALSE(file.IsShown("jump"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CoachMarksFileTest, ANewerVersionsNamesAreKeptAndItsOtherMembersIgnoredWithOneWarning) {
    Write("{\"shown\": [\"jump\", \"zoom\"], \"theme\": 2}");
    testsupport::CapturedLog log;
    engine::Engine eng;
    CoachMarksFile file;
    file.Load(CoachMarksFile::FilePath());
    EXPECT_EQ(file.Names(), (std::vector<std::string>{"jump", "zoom"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("\"theme\""), std::string::npos) << log.Lines()[0].text;
    // A name this version teaches is added beside the one it does not know.
    file.Remember("hint");
    // Remember does not promise a finished write when it returns; the engine has to run until the
    // file is idle. Reading earlier could see the old bytes, so a failed wait ends the test.
    ASSERT_TRUE(eng.RunUntil([&] { return file.IsIdle(); }, 600));
    // The rewrite keeps the unknown name "zoom" but drops the ignored member "theme", and the
    // order is that of learning, with the new name last.
    EXPECT_EQ(Read(CoachMarksFile::FilePath()), "{\"shown\":[\"jump\",\"zoom\",\"hint\"]}\n");
    EXPECT_FALSE(std::filesystem::exists(CoachMarksFile::FilePath().string() + ".broken-1"));
}

// Five changes are made without running the engine between them. The names go from jump to jump
// and hint, stay so at the repeated jump, become empty at ForgetAll and end as pips alone, which
// is what the file must hold whatever was queued before.
TEST_F(CoachMarksFileTest, QuickChangesEndWithTheLastInTheFile) {
    engine::Engine eng;
    CoachMarksFile file;
    file.Load(CoachMarksFile::FilePath());
    file.Remember("jump");
    file.Remember("hint");
    file.Remember("jump"); // already there: nothing new
    file.ForgetAll();
    file.Remember("pips");
    ASSERT_TRUE(eng.RunUntil([&] { return file.IsIdle(); }, 600));
    EXPECT_EQ(Read(CoachMarksFile::FilePath()), "{\"shown\":[\"pips\"]}\n");
    CoachMarksFile again;
    again.Load(CoachMarksFile::FilePath());
    EXPECT_EQ(again.Names(), std::vector<std::string>{"pips"});
}

TEST_F(CoachMarksFileTest, WithWritesOffNothingIsWritten) {
    engine::Engine eng;
    CoachMarksFile file;
    file.Load(CoachMarksFile::FilePath());
    // Switched off after Load, so reading is unaffected. The frames run afterwards give a wrongly
    // queued write the chance to show itself.
    file.WritesEnabled = false;
    file.Remember("jump");
    file.ForgetAll();
    eng.RunFrames(10);
    EXPECT_TRUE(file.IsIdle());
    EXPECT_FALSE(std::filesystem::exists(CoachMarksFile::FilePath()));
}

// n distinct names, quoted and separated by commas.
std::string Names(std::size_t n) {
    // Names(3) gives "m0","m1","m2", without the enclosing brackets; Names(0) gives an empty text.
    std::string list;
    for (std::size_t i = 0; i < n; ++i) list += (i ? ",\"m" : "\"m") + std::to_string(i) + "\"";
    return list;
}

// The text is a std::string because some cases are built at run time from the size limits. The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BrokenCase {
    const char* name;
    std::string text;
    const char* reason;
};

class CoachMarksFileBroken : public CoachMarksFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(CoachMarksFileBroken, IsReportedOnceAndKeptAsideWithItsBytes) {
    Write(GetParam().text);
    // A file of that name already aside is never replaced.
    const std::filesystem::path first = CoachMarksFile::FilePath().string() + ".broken-1";
    { std::ofstream(first) << "older"; }
    testsupport::CapturedLog log;
    CoachMarksFile file;
    file.Load(CoachMarksFile::FilePath());
    EXPECT_TRUE(file.Names().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(CoachMarksFile::FilePath().string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    // With ".broken-1" taken, the next number is used, and the log line must name this path so a
    // player can find the bytes.
    const std::filesystem::path aside = CoachMarksFile::FilePath().string() + ".broken-2";
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(CoachMarksFile::FilePath()));
    EXPECT_EQ(Read(aside), GetParam().text);
    EXPECT_EQ(Read(first), "older");
}

// The limit cases sit just past the edge: 65 letters against 64, one name more than kMaxNames, and
// one byte more than kMaxFileBytes. The oversized file is all blanks, so its reason must be the
// size and not the missing JSON. In NameTwice the index is that of the repeat, shown[2], not of
// the first "hint".
INSTANTIATE_TEST_SUITE_P(
    Files, CoachMarksFileBroken,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"shown\": [", "line 1"},
        BrokenCase{"MemberTwice", "{\"shown\": [], \"shown\": [\"jump\"]}", "shown: field given more than once"},
        BrokenCase{"NotAnObject", "[\"jump\"]", "expected an object"},
        BrokenCase{"ShownNotAList", "{\"shown\": \"jump\"}", "shown: must be a list"},
        BrokenCase{"NameNotAString", "{\"shown\": [\"jump\", 3]}", "shown[1]: must be a mark name"},
        BrokenCase{"EmptyName", "{\"shown\": [\"\"]}", "shown[0]: is empty"},
        BrokenCase{"NameTooLong", "{\"shown\": [\"" + std::string(65, 'a') + "\"]}", "shown[0]: is longer than 64"},
        BrokenCase{"NameTwice", "{\"shown\": [\"hint\", \"jump\", \"hint\"]}", "shown[2]: \"hint\" is listed twice"},
        BrokenCase{"TooManyNames", "{\"shown\": [" + Names(CoachMarksFile::kMaxNames + 1) + "]}", "shown"},
        BrokenCase{"TooLarge", std::string(CoachMarksFile::kMaxFileBytes + 1, ' '), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
