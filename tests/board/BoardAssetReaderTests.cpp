// Reading board asset files: the example boards, defaults, references and every kind of refusal.
// SPDX-License-Identifier: MIT
#include "board/BoardAssetReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "board/AssetError.h"
#include "board/AssetReadLog.h"
#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using testsupport::TempAssetRoot;

// Asset keys relative to the root that SourceAssets installs. A board added here must satisfy the
// general grid test: a full column-major grid, at least two Busy cells and, if it has a plan, a
// plan entry for every cell in the same order.
const char* const kExamples[] = {
    "boards/examples/two_pieces.json",
    "boards/examples/obstacle_health.json",
    "boards/examples/hidden_cells.json",
    "boards/examples/dyed_solution.json",
};

// Tests on this fixture read the authored files and must not write, since the root is the source
// asset folder itself.
class SourceAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root has to be saved before SetRoot replaces it. In the other order TearDown
        // would put back the source folder, and later tests in the process would inherit it.
        mPrevious = engine::AssetPaths::Root();
        engine::AssetPaths::SetRoot(QUORBEL_SOURCE_ASSET_DIR);
    }
    void TearDown() override { engine::AssetPaths::SetRoot(mPrevious); }

private:
    // Root that was in force before the test, held only between SetUp and TearDown.
    std::filesystem::path mPrevious;
};

// Counts the cells with the given status. The comparison yields a bool that adds 0 or 1, so an
// empty list gives 0.
int CountStatus(const std::vector<GridNode>& nodes, GridStatus status) {
    int n = 0;
    for (const GridNode& node : nodes) n += node.Status == status;
    return n;
}

TEST_F(SourceAssets, ExampleBoardsAreFullEditorGridsListedColumnByColumn) {
    for (const char* key : kExamples) {
        SCOPED_TRACE(key);
        const GridGraph graph = BoardAssetReader::LoadGridGraph(key);
        EXPECT_EQ(graph.AssetKey, key);
        // Fatal on a mismatch, because the loops below index gridNodes up to Row * Column - 1
        // without a further bounds check.
        ASSERT_EQ(graph.gridNodes.size(), static_cast<std::size_t>(graph.Row * graph.Column));
        // The index runs on across columns, so the cell at (x, y) must sit at x * Row + y. On a
        // board with three rows, (1, 2) is entry 1 * 3 + 2 = 5. A row-by-row file would fail here
        // even if it held the same cells.
        std::size_t i = 0;
        for (int x = 0; x < graph.Column; ++x)
            for (int y = 0; y < graph.Row; ++y) EXPECT_EQ(graph.gridNodes[i++].Position, NodePosition(x, y));
        EXPECT_GE(CountStatus(graph.gridNodes, GridStatus::Busy), 2);
        // The plan is optional. Where one is present, its entries must also follow the order of
        // the board's cells, because the two lists are compared index by index.
        if (graph.DrawingBoard) {
            // A plan must hold an entry for every cell of its board.
            ASSERT_EQ(graph.DrawingBoard->DyeList.size(), graph.gridNodes.size());
            for (std::size_t k = 0; k < graph.gridNodes.size(); ++k)
                EXPECT_EQ(graph.DrawingBoard->DyeList[k].Position, graph.gridNodes[k].Position);
        }
    }
}

TEST_F(SourceAssets, ExampleContentsAreAsAuthored) {
    const GridGraph two = BoardAssetReader::LoadGridGraph("boards/examples/two_pieces.json");
    EXPECT_EQ(two.Row, 3);
    EXPECT_EQ(two.Column, 3);
    EXPECT_EQ(CountStatus(two.gridNodes, GridStatus::Busy), 2);
    // A board that names neither companion file gets null pointers rather than empty objects, so
    // callers must test them before use.
    EXPECT_EQ(two.DrawingBoard, nullptr);
    EXPECT_EQ(two.RecordChessPlan, nullptr);

    const GridGraph health = BoardAssetReader::LoadGridGraph("boards/examples/obstacle_health.json");
    EXPECT_EQ(CountStatus(health.gridNodes, GridStatus::Obstacle), 1);
    bool hasHealthTwo = false;
    // Both conditions must hold on one cell: a Busy cell with health 1 beside an Obstacle with
    // health 2 would not count.
    for (const GridNode& n : health.gridNodes) hasHealthTwo = hasHealthTwo || (n.Status == GridStatus::Busy && n.Health == 2);
    EXPECT_TRUE(hasHealthTwo);

    const GridGraph hidden = BoardAssetReader::LoadGridGraph("boards/examples/hidden_cells.json");
    EXPECT_GT(CountStatus(hidden.gridNodes, GridStatus::Hide), 0);

    const GridGraph dyed = BoardAssetReader::LoadGridGraph("boards/examples/dyed_solution.json");
    // These two checks are fatal because the lines below dereference both pointers.
    ASSERT_NE(dyed.DrawingBoard, nullptr);
    ASSERT_NE(dyed.RecordChessPlan, nullptr);
    EXPECT_EQ(dyed.DrawingBoardKey, "boards/examples/dyed_solution.plan.json");
    // A loaded companion carries the key it was loaded by, which must equal the key the board kept
    // for it. The same holds for the record below.
    EXPECT_EQ(dyed.DrawingBoard->AssetKey, dyed.DrawingBoardKey);
    EXPECT_EQ(dyed.RecordChessPlanKey, "boards/examples/dyed_solution.record.json");
    EXPECT_EQ(dyed.RecordChessPlan->AssetKey, dyed.RecordChessPlanKey);
    // Without this check an empty record would skip the loop below and pass with no step examined.
    ASSERT_FALSE(dyed.RecordChessPlan->recordPoints.empty());
    // Each step is a whole board with the piece to move marked.
    for (const RecordPoint& point : dyed.RecordChessPlan->recordPoints) {
        EXPECT_EQ(point.gridNodes.size(), dyed.gridNodes.size());
        EXPECT_EQ(CountStatus(point.gridNodes, GridStatus::Busy) > 0, true);
        // Exactly one Tag is required in a step: with none there is no piece to move, and with two
        // the move would be ambiguous.
        int tagged = 0;
        for (const GridNode& n : point.gridNodes) tagged += n.Tip == TipType::Tag;
        EXPECT_EQ(tagged, 1);
    }
    EXPECT_TRUE(dyed.IsEnableStartWord);
    EXPECT_TRUE(dyed.IsEnableDyeSelect);
    EXPECT_FALSE(dyed.StartWord.empty());
    EXPECT_EQ(dyed.RandomWords.size(), 2u);
}

// GoogleTest builds a new fixture object for every test, so each starts with its own mRoot and the
// keys written by one test do not carry over to the next.
class BoardAssetReaderTests : public ::testing::Test {
protected:
    TempAssetRoot mRoot;
};

TEST_F(BoardAssetReaderTests, MissingFieldsTakeTheirDefaults) {
    // An empty object is the smallest accepted board. Empty text is refused as malformed JSON, as
    // the EmptyText row below shows.
    mRoot.Write("boards/empty.json", "{}");
    const GridGraph graph = BoardAssetReader::LoadGridGraph("boards/empty.json");
    EXPECT_EQ(graph.ID, 0);
    EXPECT_EQ(graph.Row, 5);
    EXPECT_EQ(graph.Column, 5);
    EXPECT_EQ(graph.Scale, 1.5f);
    EXPECT_EQ(graph.UnitLength, 1.5f);
    EXPECT_EQ(graph.Gap, 0.5f);
    // The default 5 by 5 size does not create cells: the list stays empty until the file supplies
    // entries.
    EXPECT_TRUE(graph.gridNodes.empty());
    EXPECT_TRUE(graph.DrawingBoardKey.empty());
    EXPECT_EQ(graph.DrawingBoard, nullptr);
    EXPECT_TRUE(graph.RecordChessPlanKey.empty());
    EXPECT_EQ(graph.RecordChessPlan, nullptr);
    EXPECT_FALSE(graph.IsEnableStartWord);
    EXPECT_FALSE(graph.IsEnableDyeSelect);
    EXPECT_TRUE(graph.StartWord.empty());
    EXPECT_EQ(graph.DyeSelectInfo.Question, "drawplan_question");
    EXPECT_EQ(graph.DyeSelectInfo.No, "drawplan_no");
    EXPECT_EQ(graph.DyeSelectInfo.Yes, "drawplan_yes");
    EXPECT_TRUE(graph.RandomWords.empty());
    EXPECT_EQ(graph.WinWord, "恭喜你胜利了");
}

TEST_F(BoardAssetReaderTests, PartialRecordsKeepDefaultsForWhatTheyLeaveOut) {
    // The three cells end up at (0, 0), (1, 0) and (0, 1), since an axis left out is 0. They have
    // to differ, because two cells that both fall back to (0, 0) are refused as duplicates. A null
    // StartWord or DrawingBoard and an empty RecordChessPlan are accepted and count as not given.
    mRoot.Write("boards/partial.json", R"({
        "Row": 2,
        "gridNodes": [ {}, {"Position": {"X": 1}, "Status": "Busy"}, {"Position": {"Y": 1}, "Health": 3} ],
        "DyeSelectInfo": {"Yes": "ok"},
        "StartWord": null,
        "DrawingBoard": null,
        "RecordChessPlan": ""
    })");
    const GridGraph graph = BoardAssetReader::LoadGridGraph("boards/partial.json");
    EXPECT_EQ(graph.Row, 2);
    EXPECT_EQ(graph.Column, 5);
    ASSERT_EQ(graph.gridNodes.size(), 3u);
    const GridNode& first = graph.gridNodes[0];
    EXPECT_EQ(first.Position, NodePosition(0, 0));
    // A cell's own Scale defaults to 0, unlike the board's Scale, which defaults to 1.5.
    EXPECT_EQ(first.Scale, 0.0f);
    EXPECT_EQ(first.Status, GridStatus::Empty);
    EXPECT_EQ(first.Health, 1);
    EXPECT_EQ(first.Tip, TipType::Normal);
    EXPECT_EQ(graph.gridNodes[1].Position, NodePosition(1, 0));
    EXPECT_EQ(graph.gridNodes[1].Status, GridStatus::Busy);
    EXPECT_EQ(graph.gridNodes[2].Position, NodePosition(0, 1));
    EXPECT_EQ(graph.gridNodes[2].Health, 3);
    EXPECT_EQ(graph.DyeSelectInfo.Yes, "ok");
    // Defaults apply text by text inside the prompt, so giving Yes alone does not blank No.
    EXPECT_EQ(graph.DyeSelectInfo.No, "drawplan_no");
    EXPECT_EQ(graph.DrawingBoard, nullptr);
    EXPECT_EQ(graph.RecordChessPlan, nullptr);
}

TEST_F(BoardAssetReaderTests, EnumerationsReadByNameOrNumber) {
    // Numbers map to enumerators by value: Status 2 is Obstacle and 1 is Busy. Tip is the easy one
    // to get wrong, because 0 is Tag and 1 is Normal, so the default Tip is not the zero value.
    // Reordering these enumerations would change the meaning of boards that store numbers.
    mRoot.Write("boards/numbers.json", R"({"gridNodes": [
        {"Position": {"X": 0, "Y": 0}, "Status": 2, "Tip": 0},
        {"Position": {"X": 1, "Y": 0}, "Status": "Hide", "Tip": "Tag"},
        {"Position": {"X": 2, "Y": 0}, "Status": 1, "Tip": 1}
    ]})");
    mRoot.Write("plans/numbers.json", R"({"DyeList": [
        {"Position": {"X": 0, "Y": 0}, "DyePlanType": 3},
        {"Position": {"X": 1, "Y": 0}, "DyePlanType": "Plan4"},
        {"Position": {"X": 2, "Y": 0}}
    ]})");
    const GridGraph graph = BoardAssetReader::LoadGridGraph("boards/numbers.json");
    EXPECT_EQ(graph.gridNodes[0].Status, GridStatus::Obstacle);
    EXPECT_EQ(graph.gridNodes[0].Tip, TipType::Tag);
    EXPECT_EQ(graph.gridNodes[1].Status, GridStatus::Hide);
    EXPECT_EQ(graph.gridNodes[1].Tip, TipType::Tag);
    EXPECT_EQ(graph.gridNodes[2].Status, GridStatus::Busy);
    EXPECT_EQ(graph.gridNodes[2].Tip, TipType::Normal);
    const DrawingBoard plan = BoardAssetReader::LoadDrawingBoard("plans/numbers.json");
    EXPECT_EQ(plan.DyeList[0].DyePlanType, DyePlan::Plan3);
    EXPECT_EQ(plan.DyeList[1].DyePlanType, DyePlan::Plan4);
    // An entry without DyePlanType still loads and takes Default; only its position was given.
    EXPECT_EQ(plan.DyeList[2].DyePlanType, DyePlan::Default);
}

TEST_F(BoardAssetReaderTests, CellsOutsideTheRectangleAndHealthBelowOneAreAccepted) {
    // Play does not require the full rectangle, and the editor saves boards unchecked.
    mRoot.Write("boards/loose.json", R"({"Row": 1, "Column": 1, "gridNodes": [
        {"Position": {"X": -3, "Y": 9}, "Status": "Busy", "Health": 0}
    ]})");
    // The single cell lies at (-3, 9) on a 1 by 1 board and has health 0, yet loads unchanged.
    // Code that uses a loaded graph therefore can't assume that positions fall within Row and
    // Column or that health is at least 1.
    const GridGraph graph = BoardAssetReader::LoadGridGraph("boards/loose.json");
    EXPECT_EQ(graph.gridNodes[0].Position, NodePosition(-3, 9));
    EXPECT_EQ(graph.gridNodes[0].Health, 0);
}

// The readers' table of files (tests/board/BoardFiles.json), shared with the schema's test
// (tests/docs/SchemaTest.py): each is accepted by both, or refused at its field with its reason.
struct TableFile {
    std::string name;
    std::string kind; // board, plan or record
    std::string text;
    std::optional<std::string> field; // none for a file the reader accepts
    std::string reason;               // expected part of the reason
};

std::vector<TableFile> ReadTable(bool refused) {
    const nlohmann::json table = nlohmann::json::parse(engine::Files::ReadAllText(QUORBEL_BOARD_FILES));
    std::vector<TableFile> files;
    for (const nlohmann::json& item : table) {
        TableFile file{item.at("name"), item.at("kind"), item.at("text"), std::nullopt, item.value("reason", "")};
        if (item.contains("field")) file.field = item.at("field").get<std::string>();
        if (file.field.has_value() == refused) files.push_back(std::move(file));
    }
    return files;
}

void PrintTo(const TableFile& file, std::ostream* os) { *os << file.name; }

std::string NameOf(const ::testing::TestParamInfo<TableFile>& info) { return info.param.name; }

class BadFileTests : public ::testing::TestWithParam<TableFile> {
protected:
    TempAssetRoot mRoot;
};

TEST_P(BadFileTests, IsRefusedWithFileFieldAndReason) {
    const TableFile& bad = GetParam();
    const std::string key = "bad/file.json";
    mRoot.Write(key, bad.text);
    try {
        if (bad.kind == "board")
            BoardAssetReader::LoadGridGraph(key);
        else if (bad.kind == "plan")
            BoardAssetReader::LoadDrawingBoard(key);
        else
            BoardAssetReader::LoadRecordChess(key);
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), key);
        EXPECT_EQ(e.Field(), *bad.field);
        EXPECT_NE(e.Reason().find(bad.reason), std::string::npos) << e.what();
        const std::string expectedStart = key + ": " + (bad.field->empty() ? "" : *bad.field + ": ");
        EXPECT_EQ(std::string(e.what()).rfind(expectedStart, 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Board, BadFileTests, ::testing::ValuesIn(ReadTable(true)), NameOf);

class GoodFileTests : public ::testing::TestWithParam<TableFile> {};

// Parsed, so references stay keys: the schema cannot know which files exist either.
TEST_P(GoodFileTests, IsAccepted) {
    const TableFile& good = GetParam();
    if (good.kind == "board")
        EXPECT_NO_THROW(BoardAssetReader::ParseGridGraph(good.text, good.name));
    else if (good.kind == "plan")
        EXPECT_NO_THROW(BoardAssetReader::ParseDrawingBoard(good.text, good.name));
    else
        EXPECT_NO_THROW(BoardAssetReader::ParseRecordChess(good.text, good.name));
}

INSTANTIATE_TEST_SUITE_P(Board, GoodFileTests, ::testing::ValuesIn(ReadTable(false)), NameOf);

// A board file of n cells in one column-major list, the way the editor writes it.
std::string BoardOfCells(int n) {
    std::string text = "{\"gridNodes\": [";
    for (int i = 0; i < n; ++i) {
        text += i ? ",\n" : "\n";
        // Columns of 64 keep every position distinct: cell 65 is at (1, 1) and cell 4096, the
        // extra one, at (64, 0). A repeated position would bring in the duplicate refusal and blur
        // what the count limit does.
        text += "{\"Position\": {\"X\": " + std::to_string(i / 64) + ", \"Y\": " + std::to_string(i % 64) +
                "}, \"Status\": \"Empty\"}";
    }
    return text + "]}";
}

// An object with n distinct members, e.g. a prompt padded with made-up texts.
std::string ObjectOfMembers(int n) {
    std::string text = "{\"DyeSelectInfo\": {";
    // None of these names is a known prompt text, so the first alone would be refused as an
    // unknown field. Expecting the entry limit instead shows that the size is checked before the
    // names are.
    for (int i = 0; i < n; ++i) text += (i ? ", \"m" : "\"m") + std::to_string(i) + "\": 0";
    return text + "}}";
}

TEST_F(BoardAssetReaderTests, BoardsPastTheStatedLimitsAreRefusedEarly) {
    const struct {
        const char* name;
        std::string text;
        // Null marks the case that must load. An empty string is different: it marks a refusal
        // that names no field, as for the oversized file.
        const char* field;
        const char* reason;
    } cases[] = {
        {"MostCells", BoardOfCells(4096), nullptr, nullptr},
        {"OneCellTooMany", BoardOfCells(4097), "gridNodes", "more than 4096 entries"},
        {"HugeObject", ObjectOfMembers(300000), "DyeSelectInfo", "more than 4096 entries"},
        {"FileTooLarge", "{\"StartWord\": \"" + std::string(4u << 20, 'a') + "\"}", "", "larger than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mRoot.Write("boards/big.json", c.text);
        if (!c.field) {
            // 4096 cells load although Row and Column keep their default of 5, because the entry
            // limit does not depend on the declared size.
            EXPECT_EQ(BoardAssetReader::LoadGridGraph("boards/big.json").gridNodes.size(), 4096u);
            continue;
        }
        try {
            BoardAssetReader::LoadGridGraph("boards/big.json");
            // ADD_FAILURE is used instead of FAIL so that the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "boards/big.json");
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Outside files that are not regular files: a FIFO would block a plain read for ever, and
// /dev/zero never ends (through a key, a link to it also leads out of the assets folder).
TEST_F(BoardAssetReaderTests, OnlyRegularFilesAreRead) {
    namespace fs = std::filesystem;
    // Comes first because mkfifo and create_symlink do not create parent folders, and this write
    // leaves a plans folder for them. It is also the regular file that must still load at the end.
    mRoot.Write("plans/ok.json", "{}");
    ASSERT_EQ(::mkfifo((mRoot.Path() / "plans/fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", mRoot.Path() / "plans/zero.json");
    mRoot.Write("boards/fifo_plan.json", R"({"DrawingBoard": "plans/fifo.json"})");
    mRoot.Write("boards/zero_record.json", R"({"RecordChessPlan": "plans/zero.json"})");
    const std::string outside = "not a regular file";
    // Expected when the link is reached through a key, since its target lies outside the root.
    // Loading the same link by path gives the other reason, because there the target is judged by
    // its file type.
    const std::string leaves = "leads outside the assets folder (to /dev/zero)";
    const struct {
        const char* name;
        const char* key;      // what is loaded by key, or else by path under the folder
        const char* path;
        const char* file;     // the file the error names
        std::string reason;
    } cases[] = {
        {"FifoBoard", "plans/fifo.json", nullptr, "plans/fifo.json", outside},
        {"FifoBoardByPath", nullptr, "plans/fifo.json", nullptr, outside},
        {"ZeroBoardByPath", nullptr, "plans/zero.json", nullptr, outside},
        {"ZeroBoard", "plans/zero.json", nullptr, "plans/zero.json", leaves},
        {"FifoPlan", "boards/fifo_plan.json", nullptr, "plans/fifo.json", outside + " (" + (mRoot.Path() / "plans/fifo.json").string() +
                                                                     ") (referred to by boards/fifo_plan.json DrawingBoard)"},
        {"ZeroRecord", "boards/zero_record.json", nullptr, "plans/zero.json",
         leaves + " (referred to by boards/zero_record.json RecordChessPlan)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.path ? mRoot.Path() / c.path : fs::path();
        try {
            if (c.key)
                BoardAssetReader::LoadGridGraph(c.key);
            else
                BoardAssetReader::LoadGridGraphFile(path);
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            // A load by path has no key to report, so the error names the path itself. Those rows
            // leave file null.
            EXPECT_EQ(e.File(), c.file ? std::string(c.file) : path.string());
            // Stays empty for the referenced files as well: the board and its field appear only in
            // the reason. A reference to a file that doesn't exist is reported differently,
            // against the board and its DrawingBoard or RecordChessPlan field.
            EXPECT_EQ(e.Field(), "");
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(BoardAssetReader::LoadDrawingBoard("plans/ok.json"));
}

TEST_F(BoardAssetReaderTests, ABadReferencedFileIsNamedWithTheBoardThatRefersToIt) {
    mRoot.Write("boards/b.json", R"({"DrawingBoard": "plans/b.json"})");
    mRoot.Write("plans/b.json", R"({"DyeList": [{"DyePlanType": "Pink"}]})");
    try {
        BoardAssetReader::LoadGridGraph("boards/b.json");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        // The error belongs to the plan, where the bad value is, and its field path is relative to
        // that file. The board that led there is added to the reason, so both files can be found
        // from one message.
        EXPECT_EQ(e.File(), "plans/b.json");
        EXPECT_EQ(e.Field(), "DyeList[0].DyePlanType");
        EXPECT_NE(e.Reason().find("referred to by boards/b.json DrawingBoard"), std::string::npos) << e.what();
    }
}

TEST_F(BoardAssetReaderTests, MissingFilesAndBadKeysAreRefused) {
    const struct {
        const char* key;
        const char* reason;
    } cases[] = {
        {"boards/none.json", "file not found"},
        {"boards", "is a folder"},
        {"../outside.json", "invalid asset key"},
        {"", "invalid asset key"},
    };
    // Makes "boards" an existing folder, so that key is refused for being a folder and not for
    // being absent.
    mRoot.Write("boards/other.json", "{}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            BoardAssetReader::LoadGridGraph(c.key);
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            // The key is reported as it was passed in, even when it is empty or invalid.
            EXPECT_EQ(e.File(), c.key);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(BoardAssetReaderTests, ParsingKeepsReferencesAsKeysOnly) {
    // Neither referenced file was written, so the parse succeeds only because it does not open
    // them. A caller that needs the plan or the record must load it separately by the key kept
    // here.
    const GridGraph graph = BoardAssetReader::ParseGridGraph(
        R"({"DrawingBoard": "plans/x.json", "RecordChessPlan": "records/x.json"})", "inline");
    EXPECT_EQ(graph.DrawingBoardKey, "plans/x.json");
    EXPECT_EQ(graph.RecordChessPlanKey, "records/x.json");
    EXPECT_EQ(graph.DrawingBoard, nullptr);
    EXPECT_EQ(graph.RecordChessPlan, nullptr);
    EXPECT_THROW(BoardAssetReader::ParseGridGraph("{", "inline"), AssetError);
}

TEST_F(BoardAssetReaderTests, BoardFileByPathResolvesReferencesUnderTheAssets) {
    mRoot.Write("records/r.json", R"({"recordPoints": [{"gridNodes": [{"Status": "Busy"}]}]})");
    const std::filesystem::path outside = mRoot.Path() / "elsewhere.json";
    mRoot.Write("elsewhere.json", R"({"RecordChessPlan": "records/r.json"})");
    // The board is given as a filesystem path, but the reference inside it is still an asset key,
    // and the record is loaded along with the board.
    const GridGraph graph = BoardAssetReader::LoadGridGraphFile(outside);
    ASSERT_NE(graph.RecordChessPlan, nullptr);
    EXPECT_EQ(graph.RecordChessPlan->recordPoints.size(), 1u);
    EXPECT_EQ(graph.RecordChessPlan->recordPoints[0].gridNodes[0].Status, GridStatus::Busy);
}

// A board for play is read without its solution, whatever state the solution is in; the solution
// read afterwards is the one, or fails with the very error, a whole load of the board gives.
TEST_F(BoardAssetReaderTests, ABoardForPlayLeavesItsSolutionToBeReadLaterAsAWholeLoadWould) {
    const struct {
        const char* name;
        const char* record; // nullptr: no file
    } cases[] = {
        {"good", R"({"recordPoints": [{"gridNodes": [{"Status": "Busy"}]}, {"gridNodes": []}]})"},
        {"broken", R"({"recordPoints": [{"gridNodes": [{"Status": "Purple"}]}]})"},
        {"missing", nullptr},
    };
    mRoot.Write("plans/p.json", R"({"DyeList": []})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string board = std::string("boards/") + c.name + ".json";
        const std::string record = std::string("records/") + c.name + ".json";
        // The raw string ends at the bracket and quote after RecordChessPlan's opening quote, so
        // the record key is spliced in as the value and the last piece closes both the string and
        // the object.
        mRoot.Write(board, R"({"DrawingBoard": "plans/p.json", "RecordChessPlan": ")" + record + "\"}");
        if (c.record) mRoot.Write(record, c.record);

        AssetReadLog reads;
        const GridGraph graph = BoardAssetReader::LoadGridGraphForPlay(board);
        // The log lists the keys in the order they were read. The record's absence from it shows
        // that it was not even opened, which is why the broken and missing cases load as well as
        // the good one.
        EXPECT_EQ(reads.Take(), (std::vector<std::string>{board, "plans/p.json"}));
        EXPECT_EQ(graph.AssetKey, board);
        EXPECT_NE(graph.DrawingBoard, nullptr);
        EXPECT_EQ(graph.RecordChessPlanKey, record);
        EXPECT_EQ(graph.RecordChessPlan, nullptr);

        // Stays empty if the whole load succeeds and otherwise holds its message, which the later
        // read is compared with.
        std::string whole;
        std::size_t wholeSteps = 0;
        try {
            wholeSteps = BoardAssetReader::LoadGridGraph(board).RecordChessPlan->recordPoints.size();
        } catch (const AssetError& e) {
            whole = e.what();
        }
        EXPECT_EQ(whole.empty(), c.record && std::string(c.name) == "good") << whole;
        // Discards what the whole load read, so that the last check of the loop sees only the
        // separate read of the record.
        reads.Take();
        try {
            // The board's key is passed along with the record's so that a failure can name the
            // board that refers to it, as a whole load does.
            const auto later = BoardAssetReader::LoadRecordChessOf(graph.AssetKey, graph.RecordChessPlanKey);
            // Reaching this line means that the separate read succeeded, so the whole load must
            // not have failed.
            EXPECT_EQ(whole, "");
            ASSERT_NE(later, nullptr);
            EXPECT_EQ(later->recordPoints.size(), wholeSteps);
            EXPECT_EQ(later->AssetKey, record);
        } catch (const AssetError& e) {
            EXPECT_EQ(e.what(), whole);
            EXPECT_NE(whole.find(board), std::string::npos) << "names the board: " << whole;
        }
        // A broken record is logged because it is read before its content is refused. A missing
        // one leaves no entry.
        EXPECT_EQ(reads.Take(), c.record ? std::vector<std::string>{record} : std::vector<std::string>{});
    }
    // An empty record key means the board has no solution and gives null, not an error. The board
    // key is not looked up here, as no such board was written.
    EXPECT_EQ(BoardAssetReader::LoadRecordChessOf("boards/none.json", ""), nullptr);
}

} // namespace
