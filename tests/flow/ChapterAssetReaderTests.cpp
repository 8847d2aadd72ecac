// Chapter and catalogue files from outside: every bad file is one AssetError with file, field and
// reason, by the same rules as board files.
// SPDX-License-Identifier: MIT
#include "flow/ChapterAssetReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "board/AssetReadLog.h"
#include "engine/Files.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// Feeds the chapter and catalogue readers bad and good input and checks which AssetError comes
// out. The table is read while the tests are being registered and split by whether a row has a
// field: rows with one must be refused there, the others must parse. Both halves run through the
// same Parse helper, which picks the reader by kind. The tests after them write small asset
// folders to disk, because missing files, links and pipes are only met when loading by key.
enum class Kind { Catalogue, Chapter };

// The readers' table of chapter and catalogue texts (tests/flow/ChapterFiles.json), shared with the
// schema's test (tests/docs/SchemaTest.py): each is accepted by both, or refused at its field.
struct TableText {
    std::string name;
    Kind kind;
    std::string text;
    std::optional<std::string> field; // none for a text the reader accepts
    std::string reason;
};

// Returns one half of the table: the rows with a field when refused is true, the rows without one
// when it is false. A malformed table, or a row lacking name, kind or text, throws here, outside
// any test body.
std::vector<TableText> ReadTable(bool refused) {
    const nlohmann::json table = nlohmann::json::parse(engine::Files::ReadAllText(QUORBEL_CHAPTER_FILES));
    std::vector<TableText> texts;
    for (const nlohmann::json& item : table) {
        // Only the exact word "catalogue" picks the catalogue reader; any other kind counts as a
        // chapter.
        TableText text{item.at("name"), item.at("kind") == "catalogue" ? Kind::Catalogue : Kind::Chapter,
                       item.at("text"), std::nullopt, item.value("reason", "")};
        if (item.contains("field")) text.field = item.at("field").get<std::string>();
        // An empty field still counts as present, so a refusal that points at no particular field
        // can be listed too.
        if (text.field.has_value() == refused) texts.push_back(std::move(text));
    }
    return texts;
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const TableText& text, std::ostream* os) { *os << text.name; }

// Becomes the last part of the test's name, so names in the table must be unique within their half
// and use only letters, digits and underscores.
std::string NameOf(const ::testing::TestParamInfo<TableText>& info) { return info.param.name; }

// The text is handed over directly, so "in.json" is just the label that the refusal test expects
// back from File(). The parsed value is dropped: only whether the call throws matters.
void Parse(const TableText& text) {
    if (text.kind == Kind::Catalogue)
        ChapterAssetReader::ParseCatalogue(text.text, "in.json");
    else
        ChapterAssetReader::ParseChapter(text.text, "in.json");
}

class BadChapterText : public ::testing::TestWithParam<TableText> {};

TEST_P(BadChapterText, IsRefusedWithFileFieldAndReason) {
    const TableText& bad = GetParam();
    try {
        Parse(bad);
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "in.json");
        // The dereference relies on ReadTable(true) having passed on only rows that have a field.
        EXPECT_EQ(e.Field(), *bad.field);
        // A substring match, so the table needs only the telling part of the message. A row
        // without a reason matches any, as an empty string is found at position 0.
        EXPECT_NE(e.Reason().find(bad.reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Chapter, BadChapterText, ::testing::ValuesIn(ReadTable(true)), NameOf);

class GoodChapterText : public ::testing::TestWithParam<TableText> {};

TEST_P(GoodChapterText, IsAccepted) { EXPECT_NO_THROW(Parse(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Chapter, GoodChapterText, ::testing::ValuesIn(ReadTable(false)), NameOf);

// Loading by key: the file itself and the boards it lists are checked like a board's references.
TEST(ChapterAssetFiles, BadFilesAreNamedWithTheChapterThatRefersToThem) {
    testsupport::TempAssetRoot root;
    root.Write("boards/bad.json", R"({"Row": "three"})");
    root.Write("chapters/bad_board.json", R"({"GridGraphList": ["boards/bad.json"]})");
    root.Write("chapters/missing_board.json", R"({"GridGraphList": ["boards/none.json"]})");
    // Opening a pipe for reading blocks until somebody writes, and nobody does here. A loader that
    // opened the file before looking at its type would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo((root.Path() / "chapters/fifo.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root.Path() / "boards/fifo.json").c_str(), 0600), 0);
    root.Write("chapters/fifo_board.json", R"({"GridGraphList": ["boards/fifo.json"]})");
    ASSERT_EQ(::mkfifo((root.Path() / "catalogue.json").c_str(), 0600), 0);
    // The device behind this link never ends, so the refusal has to come from where the link
    // leads, before anything is read.
    std::filesystem::create_symlink("/dev/zero", root.Path() / "zero.json");
    // The file expected is the one at fault. A board that exists but is bad is named itself, with
    // the chapter and list index in the reason; a board that does not exist is charged to the
    // chapter's own GridGraphList[0]. An empty field means the file is refused as a whole.
    const struct {
        const char* name;
        Kind kind;
        const char* key;
        const char* file;
        const char* field;
        const char* reason;
    } cases[] = {
        {"BoardBad", Kind::Chapter, "chapters/bad_board.json", "boards/bad.json", "Row",
         "(referred to by chapters/bad_board.json GridGraphList[0])"},
        {"BoardMissing", Kind::Chapter, "chapters/missing_board.json", "chapters/missing_board.json",
         "GridGraphList[0]", "refers to \"boards/none.json\", which does not exist"},
        {"ChapterFifo", Kind::Chapter, "chapters/fifo.json", "chapters/fifo.json", "", "not a regular file"},
        {"BoardFifo", Kind::Chapter, "chapters/fifo_board.json", "boards/fifo.json", "", "not a regular file"},
        {"CatalogueFifo", Kind::Catalogue, "catalogue.json", "catalogue.json", "", "not a regular file"},
        {"CatalogueLinkOut", Kind::Catalogue, "zero.json", "zero.json", "", "leads outside the assets folder"},
        {"CatalogueMissing", Kind::Catalogue, "none.json", "none.json", "", "file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (c.kind == Kind::Catalogue)
                ChapterAssetReader::LoadCatalogue(c.key);
            else
                ChapterAssetReader::LoadChapter(c.key);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// A chapter brings its boards for play: their colouring plans, but not their recorded solutions,
// which may even be broken or missing until the hints ask for them.
TEST(ChapterAssetFiles, BoardsComeWithoutTheirSolutions) {
    testsupport::TempAssetRoot root;
    root.Write("plans/a.json", R"({"DyeList": []})");
    // A lone brace is not valid JSON, so this record would make the load fail if it were parsed.
    root.Write("records/broken.json", "{");
    root.Write("boards/a.json", R"({"DrawingBoard": "plans/a.json", "RecordChessPlan": "records/broken.json"})");
    root.Write("boards/b.json", R"({"RecordChessPlan": "records/missing.json"})");
    root.Write("chapters/c.json", R"({"GridGraphList": ["boards/a.json", "boards/b.json"]})");
    AssetReadLog reads;
    const Chapter chapter = ChapterAssetReader::LoadChapter("chapters/c.json");
    // The exact list also fixes the order: a board's plan is read right after the board and before
    // the next one, and no path under records/ appears.
    EXPECT_EQ(reads.Take(),
              (std::vector<std::string>{"chapters/c.json", "boards/a.json", "plans/a.json", "boards/b.json"}));
    ASSERT_EQ(chapter.GridGraphList.size(), 2u);
    EXPECT_NE(chapter.GridGraphList[0].DrawingBoard, nullptr);
    // The key is kept while the pointer stays null, which leaves enough to find the solution
    // later.
    EXPECT_EQ(chapter.GridGraphList[0].RecordChessPlanKey, "records/broken.json");
    EXPECT_EQ(chapter.GridGraphList[1].RecordChessPlanKey, "records/missing.json");
    for (const GridGraph& board : chapter.GridGraphList) EXPECT_EQ(board.RecordChessPlan, nullptr);
}

} // namespace
