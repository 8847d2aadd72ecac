// Writing board asset files: round trips, stable text, atomic replacement and refusals.
// SPDX-License-Identifier: MIT
#include "board/BoardAssetWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "board/AssetError.h"
#include "board/BoardAssetReader.h"
#include "engine/AssetPaths.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using testsupport::TempAssetRoot;

// Saves boards, colouring plans and solutions through the writer, then checks the result by
// loading it with the reader, by comparing exact text, or by looking at the files on disk. Cell
// and UnusualBoard build the input, and ExpectSameBoard with ExpectSameCells compare what comes
// back. Asset keys resolve under the fixture's temporary folder, except in the test that points
// the root at the source assets. The refusal tests expect an AssetError and then look at the
// folder, because a failed save must neither create a file nor change an existing one.
GridNode Cell(int x, int y, GridStatus status, int health = 1, TipType tip = TipType::Normal, float scale = 1.5f) {
    GridNode node;
    node.Position = {x, y};
    node.Status = status;
    node.Health = health;
    node.Tip = tip;
    node.Scale = scale;
    return node;
}

// Compares the stored fields of two cell lists in order, so a reader or writer that reorders cells
// fails here. The run-time members of a cell, such as Color and UseDyePlan, are not compared.
void ExpectSameCells(const std::vector<GridNode>& a, const std::vector<GridNode>& b) {
    // A size mismatch returns from this helper before b[i] could run past its end; the calling
    // test still continues.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(a[i].Position, b[i].Position);
        // Exact equality on purpose: the text must hold enough digits to give back the very same
        // float, for example for 0.7f.
        EXPECT_EQ(a[i].Scale, b[i].Scale);
        EXPECT_EQ(a[i].Status, b[i].Status);
        EXPECT_EQ(a[i].Health, b[i].Health);
        EXPECT_EQ(a[i].Tip, b[i].Tip);
    }
}

// Compares the keys of the plan and the solution but not the loaded objects, nor AssetKey. A test
// that needs the loaded contents must check them itself.
void ExpectSameBoard(const GridGraph& a, const GridGraph& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.Row, b.Row);
    EXPECT_EQ(a.Column, b.Column);
    EXPECT_EQ(a.Scale, b.Scale);
    EXPECT_EQ(a.UnitLength, b.UnitLength);
    EXPECT_EQ(a.Gap, b.Gap);
    ExpectSameCells(a.gridNodes, b.gridNodes);
    EXPECT_EQ(a.DrawingBoardKey, b.DrawingBoardKey);
    EXPECT_EQ(a.RecordChessPlanKey, b.RecordChessPlanKey);
    EXPECT_EQ(a.IsEnableStartWord, b.IsEnableStartWord);
    EXPECT_EQ(a.IsEnableDyeSelect, b.IsEnableDyeSelect);
    EXPECT_EQ(a.StartWord, b.StartWord);
    EXPECT_EQ(a.DyeSelectInfo.Question, b.DyeSelectInfo.Question);
    EXPECT_EQ(a.DyeSelectInfo.No, b.DyeSelectInfo.No);
    EXPECT_EQ(a.DyeSelectInfo.Yes, b.DyeSelectInfo.Yes);
    EXPECT_EQ(a.RandomWords, b.RandomWords);
    EXPECT_EQ(a.WinWord, b.WinWord);
}

// A board with a value other than the default in every stored field.
GridGraph UnusualBoard() {
    GridGraph g;
    // Negative IDs are allowed, unlike negative rows, which the writer refuses.
    g.ID = -42;
    g.Row = 3;
    g.Column = 2;
    g.Scale = 0.1f;
    // One third has no finite decimal form, so this value survives only if the writer prints
    // enough digits to identify the float.
    g.UnitLength = 1.0f / 3.0f;
    g.Gap = 0.0f;
    // The cells differ in status, health, tip and scale so that a swapped field shows up. The last
    // one lies far outside the 2 by 3 board and has the largest health, so neither writer nor
    // reader may limit positions to the board.
    g.gridNodes = {Cell(0, 0, GridStatus::Busy, 2, TipType::Tag, 0.7f), Cell(0, 1, GridStatus::Obstacle),
                   Cell(0, 2, GridStatus::Hide), Cell(1, 0, GridStatus::Empty, 1, TipType::Normal, 0.0f),
                   Cell(-5, 100, GridStatus::Busy, INT32_MAX)};
    // Loading the board follows these two keys, so a test that reads it back must also save a plan
    // and a solution under them.
    g.DrawingBoardKey = "plans/unusual.json";
    g.RecordChessPlanKey = "records/unusual.json";
    g.IsEnableStartWord = true;
    g.IsEnableDyeSelect = true;
    g.StartWord = "Level_1_Start";
    // Quotes and a line break have to be escaped in the file and restored on reading.
    g.DyeSelectInfo.Question = "Need a hint? \"quoted\"\n second line";
    g.DyeSelectInfo.No = "";
    g.DyeSelectInfo.Yes = "好的";
    // Text outside ASCII must come back as the same UTF-8 bytes, in list elements as well as in
    // single fields.
    g.RandomWords = {"Word_A", "Word_B", "词"};
    g.WinWord = "Level_1_Win";
    return g;
}

class BoardAssetWriterTests : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so files saved by one test are not
    // seen by the next.
    TempAssetRoot mRoot;
};

TEST_F(BoardAssetWriterTests, BoardPlanAndSolutionReadBackEqual) {
    GridGraph board = UnusualBoard();
    DrawingBoard plan;
    // One entry for each cell keeps the positions unique, which the writer demands of a plan.
    for (const GridNode& n : board.gridNodes) plan.DyeList.push_back(NodeDye{n.Position, DyePlan::Plan2});
    // Entry 0 becomes Default and entry 1 Plan4 while the rest stay Plan2, so a reader that gave
    // each entry the same type would fail.
    plan.DyeList[0].DyePlanType = DyePlan::Default;
    plan.DyeList[1].DyePlanType = DyePlan::Plan4;
    RecordChess record;
    // The two steps hold five and two cells, so steps that are swapped or merged cannot compare
    // equal.
    record.recordPoints.resize(2);
    record.recordPoints[0].gridNodes = board.gridNodes;
    record.recordPoints[1].gridNodes = {Cell(0, 0, GridStatus::Empty), Cell(1, 1, GridStatus::Busy, 1, TipType::Tag)};

    // The board is written before the files its keys name exist, so saving does not depend on
    // them. The load below comes after all three saves because it brings in the plan and the
    // solution too.
    BoardAssetWriter::SaveGridGraph(board, "boards/unusual.json");
    BoardAssetWriter::SaveDrawingBoard(plan, board.DrawingBoardKey);
    BoardAssetWriter::SaveRecordChess(record, board.RecordChessPlanKey);

    const GridGraph back = BoardAssetReader::LoadGridGraph("boards/unusual.json");
    ExpectSameBoard(board, back);
    // Has to be an assertion that ends the test, since the next lines dereference the pointer.
    ASSERT_NE(back.DrawingBoard, nullptr);
    ASSERT_EQ(back.DrawingBoard->DyeList.size(), plan.DyeList.size());
    for (std::size_t i = 0; i < plan.DyeList.size(); ++i) {
        EXPECT_EQ(back.DrawingBoard->DyeList[i].Position, plan.DyeList[i].Position);
        EXPECT_EQ(back.DrawingBoard->DyeList[i].DyePlanType, plan.DyeList[i].DyePlanType);
    }
    ASSERT_NE(back.RecordChessPlan, nullptr);
    ASSERT_EQ(back.RecordChessPlan->recordPoints.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) ExpectSameCells(back.RecordChessPlan->recordPoints[i].gridNodes, record.recordPoints[i].gridNodes);
}

TEST_F(BoardAssetWriterTests, DefaultAndEmptyAssetsReadBackEqual) {
    // A board with no cells and no plan or solution is valid content, and so are a plan and a
    // solution without entries.
    BoardAssetWriter::SaveGridGraph(GridGraph{}, "boards/default.json");
    ExpectSameBoard(GridGraph{}, BoardAssetReader::LoadGridGraph("boards/default.json"));
    BoardAssetWriter::SaveDrawingBoard(DrawingBoard{}, "plans/empty.json");
    EXPECT_TRUE(BoardAssetReader::LoadDrawingBoard("plans/empty.json").DyeList.empty());
    BoardAssetWriter::SaveRecordChess(RecordChess{}, "records/empty.json");
    EXPECT_TRUE(BoardAssetReader::LoadRecordChess("records/empty.json").recordPoints.empty());
}

TEST_F(BoardAssetWriterTests, TextIsStableOrderedOneCellPerLine) {
    GridGraph g;
    g.Row = 1;
    g.Column = 2;
    g.Scale = 0.1f;
    g.gridNodes = {Cell(0, 0, GridStatus::Busy), Cell(1, 0, GridStatus::Empty)};
    g.RandomWords = {"A"};
    const std::string text = BoardAssetWriter::GridGraphToText(g);
    // Compared byte for byte, so indentation, field order and the final line break are part of the
    // format. The float 0.1f must appear as 0.1, not as the longer digits of its exact binary
    // value, and a missing plan or solution is written as null.
    const std::string expected = R"({
  "ID": 0,
  "Row": 1,
  "Column": 2,
  "Scale": 0.1,
  "UnitLength": 1.5,
  "Gap": 0.5,
  "gridNodes": [
    {"Position": {"X": 0, "Y": 0}, "Scale": 1.5, "Status": "Busy", "Health": 1, "Tip": "Normal"},
    {"Position": {"X": 1, "Y": 0}, "Scale": 1.5, "Status": "Empty", "Health": 1, "Tip": "Normal"}
  ],
  "DrawingBoard": null,
  "RecordChessPlan": null,
  "IsEnableStartWord": false,
  "IsEnableDyeSelect": false,
  "StartWord": "",
  "DyeSelectInfo": {"Question": "drawplan_question", "No": "drawplan_no", "Yes": "drawplan_yes"},
  "RandomWords": [
    "A"
  ],
  "WinWord": "恭喜你胜利了"
}
)";
    EXPECT_EQ(text, expected);
    // Parsing the text and writing it again must change nothing, so saving an unedited board
    // leaves its file identical.
    EXPECT_EQ(BoardAssetWriter::GridGraphToText(BoardAssetReader::ParseGridGraph(text, "again")), text);
}

TEST_F(BoardAssetWriterTests, ExampleBoardsAreStoredInTheWritersOwnForm) {
    // Replaces the temporary root for this test, and must come before the first key is resolved.
    // The test only reads there.
    engine::AssetPaths::SetRoot(QUORBEL_SOURCE_ASSET_DIR);
    for (const char* key : {"boards/examples/two_pieces.json", "boards/examples/obstacle_health.json",
                            "boards/examples/hidden_cells.json", "boards/examples/dyed_solution.json"}) {
        SCOPED_TRACE(key);
        const GridGraph g = BoardAssetReader::LoadGridGraph(key);
        // Binary mode stops Windows from turning CR LF into LF, which would hide a difference in
        // line endings.
        std::ifstream in(engine::AssetPaths::Resolve(key), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(BoardAssetWriter::GridGraphToText(g), onDisk);
        // An example may lack a plan or a solution; the check also guards the dereference in the
        // call.
        if (g.DrawingBoard) {
            std::ifstream p(engine::AssetPaths::Resolve(g.DrawingBoardKey), std::ios::binary);
            EXPECT_EQ(BoardAssetWriter::DrawingBoardToText(*g.DrawingBoard),
                      std::string((std::istreambuf_iterator<char>(p)), std::istreambuf_iterator<char>()));
        }
        if (g.RecordChessPlan) {
            std::ifstream r(engine::AssetPaths::Resolve(g.RecordChessPlanKey), std::ios::binary);
            EXPECT_EQ(BoardAssetWriter::RecordChessToText(*g.RecordChessPlan),
                      std::string((std::istreambuf_iterator<char>(r)), std::istreambuf_iterator<char>()));
        }
    }
}

TEST_F(BoardAssetWriterTests, SavingReplacesTheFileAndLeavesNoTempFiles) {
    // This is not a valid board, so the load below succeeds only if the save replaced the whole
    // contents without needing to parse them.
    mRoot.Write("boards/level.json", "old contents");
    GridGraph g;
    g.ID = 7;
    BoardAssetWriter::SaveGridGraph(g, "boards/level.json");
    EXPECT_EQ(BoardAssetReader::LoadGridGraph("boards/level.json").ID, 7);
    BoardAssetWriter::SaveGridGraph(g, "boards/new/folder/level.json"); // folders are made
    std::size_t files = 0;
    // Walks the whole tree, so leftovers in the newly made folders are found as well. Exactly two
    // files may remain, level.json in boards and in boards/new/folder, so a stray file under
    // another name also fails the count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot.Path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(files, 2u);
}

TEST_F(BoardAssetWriterTests, AFailedSaveKeepsTheOldFileAndLeavesNoTempFile) {
    std::filesystem::create_directories(mRoot.Path() / "boards/taken.json/inside"); // a folder in the way
    // The folder is not empty, so a file cannot take its place; the error arises while writing,
    // not while checking the board.
    EXPECT_THROW(BoardAssetWriter::SaveGridGraph(GridGraph{}, "boards/taken.json"), AssetError);
    EXPECT_TRUE(std::filesystem::is_directory(mRoot.Path() / "boards/taken.json/inside"));
    for (const auto& entry : std::filesystem::directory_iterator(mRoot.Path() / "boards"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // Refused content never touches the existing file.
    mRoot.Write("boards/kept.json", "{\"ID\": 3}");
    GridGraph bad;
    bad.Row = -1;
    EXPECT_THROW(BoardAssetWriter::SaveGridGraph(bad, "boards/kept.json"), AssetError);
    // Compares the raw text rather than a loaded board, so even a rewrite with the same meaning
    // would be noticed.
    EXPECT_EQ(mRoot.Read("boards/kept.json"), "{\"ID\": 3}");
}

TEST_F(BoardAssetWriterTests, RefusesWhatCouldNotBeReadBack) {
    // Each row changes one thing in a default board and gives the exact path expected from
    // Field(). Indexes count from 0 and the later of two clashing cells is blamed, hence
    // gridNodes[1].Position. A bad key is reported under the name used in the file,
    // RecordChessPlan, not under the member RecordChessPlanKey.
    const struct {
        const char* name;
        void (*spoil)(GridGraph&);
        const char* field;
    } cases[] = {
        {"plan without key", [](GridGraph& g) { g.DrawingBoard = std::make_shared<DrawingBoard>(); }, "DrawingBoard"},
        {"solution without key", [](GridGraph& g) { g.RecordChessPlan = std::make_shared<RecordChess>(); }, "RecordChessPlan"},
        {"negative row", [](GridGraph& g) { g.Row = -2; }, "Row"},
        {"not a number", [](GridGraph& g) { g.Gap = std::numeric_limits<float>::quiet_NaN(); }, "Gap"},
        {"infinite scale", [](GridGraph& g) { g.Scale = std::numeric_limits<float>::infinity(); }, "Scale"},
        {"two cells at one position",
         [](GridGraph& g) { g.gridNodes = {Cell(1, 1, GridStatus::Busy), Cell(1, 1, GridStatus::Empty)}; },
         "gridNodes[1].Position"},
        {"unknown status", [](GridGraph& g) { g.gridNodes = {Cell(0, 0, static_cast<GridStatus>(8))}; }, "gridNodes[0].Status"},
        {"key leaving the assets", [](GridGraph& g) { g.RecordChessPlanKey = "../x.json"; }, "RecordChessPlan"},
        {"text that is not UTF-8", [](GridGraph& g) { g.WinWord = "\xff\xfe"; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridGraph g;
        c.spoil(g);
        try {
            BoardAssetWriter::SaveGridGraph(g, "boards/spoilt.json");
            // Reached only when the save did not throw. It records a failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "written";
        } catch (const AssetError& e) {
            // The error carries the key as the caller passed it, not the resolved path.
            EXPECT_EQ(e.File(), "boards/spoilt.json");
            EXPECT_EQ(e.Field(), c.field) << e.what();
        }
        // The cases share one file name, so a file left by one case would make the later ones fail
        // too.
        EXPECT_FALSE(std::filesystem::exists(mRoot.Path() / "boards/spoilt.json"));
    }
}

TEST_F(BoardAssetWriterTests, RefusesPlansAndSolutionsTheReaderWouldRefuse) {
    DrawingBoard plan;
    // The plan types differ and only the position repeats, which shows that uniqueness is judged
    // by position alone.
    plan.DyeList = {NodeDye{{0, 0}, DyePlan::Plan1}, NodeDye{{0, 0}, DyePlan::Plan2}};
    EXPECT_THROW(BoardAssetWriter::SaveDrawingBoard(plan, "plans/dup.json"), AssetError);
    RecordChess record;
    record.recordPoints.resize(1);
    // Even two identical cells are refused within one step.
    record.recordPoints[0].gridNodes = {Cell(2, 2, GridStatus::Busy), Cell(2, 2, GridStatus::Busy)};
    EXPECT_THROW(BoardAssetWriter::SaveRecordChess(record, "records/dup.json"), AssetError);
    // An empty solution can be saved under a proper key, so here the key leaving the assets folder
    // is the sole reason for the refusal.
    EXPECT_THROW(BoardAssetWriter::SaveRecordChess(RecordChess{}, "../escape.json"), AssetError);
}

} // namespace
