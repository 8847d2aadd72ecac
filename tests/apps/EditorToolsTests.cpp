// The editor's tools and script: Solve records a solution that wins through the level run,
// Play starts a program on a copy of the edited board, scripts name their bad lines.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorTools.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apps/quorbel-editor/EditorScript.h"
#include "apps/quorbel-editor/EditorStage.h"
#include "board/BoardAssetReader.h"
#include "board/BoardLocator.h"
#include "board/GridNodeGO.h"
#include "board/LevelEditorManager.h"
#include "board/LevelRunManager.h"
#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "scenes/BoardOpener.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempFolder.h"

namespace {

// The jump between two snapshots: the landed piece is the Tag cell, the piece that left it is
// the one two cells away in a straight line that became empty.
std::pair<NodePosition, NodePosition> JumpBetween(const std::vector<GridNode>& before,
                                                  const std::vector<GridNode>& after) {
    // Off the board on purpose: without a Tag cell, no cell with coordinates from 0 up lies two
    // steps in line with it, and the search ends in the failure below.
    NodePosition to{-1, -1};
    for (const GridNode& n : after)
        if (n.Tip == TipType::Tag) to = n.Position;
    // Cells are paired by index, so both snapshots must list the same cells in the same order.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const NodePosition p = before[i].Position;
        const int dx = p.X - to.X, dy = p.Y - to.Y;
        const bool inLine = (std::abs(dx) == 2 && dy == 0) || (std::abs(dy) == 2 && dx == 0);
        // The piece jumped over may become empty too, but it lies one cell away and fails the
        // distance test.
        if (inLine && before[i].Status == GridStatus::Busy && after[i].Status == GridStatus::Empty) return {p, to};
    }
    // A function that returns a value cannot use the fatal assertions, so the failure is recorded
    // and a jump from the cell to itself is returned.
    ADD_FAILURE() << "no jump to " << to.ToString();
    return {to, to};
}

// Gives each test an asset folder of its own with the shipped sprites and one small board, plus an
// engine to run on. The members are built in the order written: the shipped root is read before
// the temporary one is set up, so SetUp still knows where to copy from.
class EditorToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(shipped / "sprites", assets.Path() / "sprites", std::filesystem::copy_options::recursive);
        // Five cells in a row, with pieces on 0, 1 and 3 and health 2 on the last. The shortest
        // win takes two jumps: 0 over 1 to 2, then 3 over 2 to 1. Both pieces jumped over have
        // health 1 and leave, so the piece of health 2 remains. Jumping 2 over 3 instead would
        // just lower its health and cost a further jump.
        assets.Write("boards/small.json", R"({"Row": 1, "Column": 5, "gridNodes": [
            {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"},
            {"Position": {"X": 2, "Y": 0}, "Status": "Empty"}, {"Position": {"X": 3, "Y": 0}, "Status": "Busy", "Health": 2},
            {"Position": {"X": 4, "Y": 0}, "Status": "Empty"}]})");
    }
    const std::filesystem::path shipped = engine::AssetPaths::Root();
    testsupport::TempAssetRoot assets;
    engine::Engine engine;
};

TEST_F(EditorToolsTest, SolveRecordsASolutionThatWinsThroughTheLevelRun) {
    EditorStage stage(engine, 0.0f);
    stage.Session().Open("boards/small.json");
    stage.Tools().Solve();
    // The solver runs on a thread of its own: wait for its answer, not for a number of frames.
    ASSERT_TRUE(stage.Tools().WaitForSolve(std::chrono::seconds(120)));
    engine.Step(); // the controls take the answer
    // A search from position 0 alone makes this a test of how the line starts; what follows the
    // jump count is left open.
    EXPECT_EQ(stage.Tools().SolveLine().rfind("solvable, 2 jumps", 0), 0u) << stage.Tools().SolveLine();
    EXPECT_TRUE(stage.Session().IsDirty()) << "the solution is saved with the board";
    stage.Session().SaveBoard();
    // Loaded from disk again, so the checks below see what was saved and not what the session
    // holds.
    const GridGraph saved = BoardLocator::Load("boards/small.json");
    ASSERT_EQ(saved.RecordChessPlanKey, "boards/small.record.json");
    ASSERT_TRUE(saved.RecordChessPlan);
    const auto& points = saved.RecordChessPlan->recordPoints;
    ASSERT_EQ(points.size(), 2u) << "one step per jump";

    LevelRunManager& run = BoardOpener::Open(engine, saved);
    int wins = 0;
    run.WinHook.Add([&] { ++wins; });
    // A record point holds the cells as they are after its jump, so the first one is compared with
    // the board's own starting cells.
    std::vector<GridNode> before = saved.gridNodes;
    for (const RecordPoint& point : points) {
        const auto [from, to] = JumpBetween(before, point.gridNodes);
        // A jump is played as a player would: a tap on the piece, then a tap on the cell where it
        // lands.
        for (NodePosition p : {from, to}) {
            engine.GetInput().QueueTapObject(BoardOpener::Cell(p));
            // Gives the tap frames in which to be taken up. Without them the wait below could see
            // a run that is not busy yet and go on too early.
            engine.RunFrames(2);
            // The limit makes a run that stays busy fail the test rather than hang it.
            ASSERT_TRUE(engine.RunUntil([&] { return !run.Busy; }, 120));
        }
        before = point.gridNodes;
    }
    // Counting the calls also catches a win that is announced twice.
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(run.RemainingCount(), 1u);
}

TEST_F(EditorToolsTest, APlayedBoardIsACopyOfTheEditsStartedWithoutAShell) {
    EditorStage stage(engine, 0.0f);
    stage.Session().Open("boards/small.json");
    stage.Session().Select({4, 0});
    // Turns the empty cell 4 into an obstacle. The edit is left unsaved, so the played copy and
    // the author's file can be told apart at the end.
    stage.Session().ApplyKey(engine::KeyCode::O);
    // A program that only checks its arguments: the flag, then a readable board file.
    stage.Tools().SetGameProgram("/bin/sh");
    // After -c and its script, sh takes the next argument as $0 and the one after as $1. The
    // script thus sees the flag and the path just as they were passed, and succeeds if the file is
    // not empty.
    const pid_t pid = EditorTools::Spawn("/bin/sh", {"-c", "test \"$0\" = --board && test -s \"$1\"", "--board",
                                                     (assets.Path() / "boards/small.json").string()});
    ASSERT_GT(pid, 0);
    int status = -1;
    // Waiting collects the child and its exit status, which has a meaning only if WIFEXITED holds.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A program that cannot be started is reported by Spawn itself, not by a child that fails
    // later.
    EXPECT_EQ(EditorTools::Spawn("/no/such/program", {}), -1);

    // Play writes the edited board beside, leaving the author's file alone, and gives the game
    // a data folder of the editor's own: the player's save is never played against.
    const auto program = assets.Path() / "game.sh";
    const auto argsFile = assets.Path() / "args.txt";
    {
        // The inner block closes the stream, so the script is complete on disk before it is
        // started.
        std::ofstream script(program);
        // printf repeats its format for each argument, giving one line per argument; a path split
        // at a space would show up as two lines.
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << argsFile.string() << "'\n";
    }
    // The new file needs the execute bit before it can be started as a program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    stage.Tools().SetGameProgram(program);
    const pid_t game = stage.Tools().Play();
    ASSERT_GT(game, 0) << stage.Session().Message();
    ASSERT_EQ(waitpid(game, &status, 0), game);
    const auto copy =
        std::filesystem::temp_directory_path() / ("quorbel-editor-play-" + std::to_string(getpid()) + ".json");
    // Compared as a whole, so an extra, missing or reordered argument fails too. The process
    // number in the copy's name is this test's own, as the editor runs inside it.
    EXPECT_EQ(engine::Files::ReadAllText(argsFile),
              "--board\n" + copy.string() + "\n--data-dir\n" + stage.Tools().PlayDataFolder().string() + "\n");
    EXPECT_EQ(stage.Tools().PlayDataFolder().parent_path(), std::filesystem::temp_directory_path());
    // The copy carries the unsaved obstacle, while the board file in the assets still has the cell
    // empty.
    EXPECT_EQ(BoardAssetReader::LoadGridGraphFile(copy).gridNodes[4].Status, GridStatus::Obstacle);
    EXPECT_EQ(BoardAssetReader::LoadGridGraph("boards/small.json").gridNodes[4].Status, GridStatus::Empty);
}

// Runs script lines on the editor; the error they stop with, or "" when they ran through.
std::string ScriptError(engine::Engine& engine, EditorStage& stage, const std::string& text) {
    try {
        // Parsing is inside the try as well, but a malformed line throws std::invalid_argument,
        // which is not a runtime_error and so passes through to the test.
        EditorScript::Run(engine, stage.Session(), stage.Tools(), EditorScript::Parse(text), nullptr);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(EditorToolsTest, SizesAndValuesTheReaderWouldRefuseAreRefusedWhenEntered) {
    EditorStage stage(engine, 0.0f);
    struct Case {
        const char* lines;
        const char* error;
    };
    // Both limits are covered: 256 by 256 keeps to the side limit but makes 65536 cells, while 257
    // by 1 has few cells and one side too long. In the last case the two sides of 100 are accepted
    // by themselves; the third line, which would lay 100 * 100 = 10000 cells, is the one refused.
    const Case cases[] = {
        {"new 256 256",
         "script:1: (new board): gridNodes: holds more than 4096 entries (the most this file may "
         "hold): 65536 cells"},
        {"new 100000 100000", "script:1: (new board): Row: 100000 is more than the 256 a board side may be"},
        {"new 257 1", "script:1: (new board): Row: 257 is more than the 256 a board side may be"},
        {"new -3 -3", "script:1: (new board): Row: must not be less than 0, got -3"},
        {"new 1 -1", "script:1: (new board): Column: must not be less than 0, got -1"},
        {"set Gap NaN", "script:1: (new board): Gap: number nan is out of the 32-bit float range"},
        {"set UnitLength inf", "script:1: (new board): UnitLength: number inf is out of the 32-bit float range"},
        {"set Scale -0.5", "script:1: (new board): Scale: must not be negative, got -0.5"},
        {"set Column 300", "script:1: (new board): Column: 300 is more than the 256 a board side may be"},
        {"set Row 100\nset Column 100\nbutton 重新铺满网格节点",
         "script:3: (new board): gridNodes: holds more than 4096 entries (the most this file may hold): 10000 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A new board for each case, so the values compared below do not depend on what an earlier
        // case left.
        stage.Session().New(5, 5);
        const LevelEditorManager& m = stage.Manager();
        // Taken before the script runs, to show that a refused value did not reach the field.
        const float gap = m.Gap, unit = m.UnitLength, scale = m.Scale;
        EXPECT_EQ(ScriptError(engine, stage, c.lines), c.error);
        // The board is as it was: its cells and the refused field.
        EXPECT_EQ(m.mGridNodes.size(), 25u);
        EXPECT_EQ(m.Gap, gap);
        EXPECT_EQ(m.UnitLength, unit);
        EXPECT_EQ(m.Scale, scale);
        // 100 is allowed for the last case, whose set lines pass before its button line is
        // refused. The refused 300 must not show up here.
        EXPECT_TRUE(m.Column == 5 || m.Column == 100) << m.Column;
    }
    // What was accepted can be saved and read back.
    stage.Session().SaveBoardAs(assets.Path() / "boards/after.json");
    EXPECT_EQ(BoardLocator::Load("boards/after.json").gridNodes.size(), 25u);
}

TEST_F(EditorToolsTest, AReadOnlyBoardIsRefusedNamingTheFileAndAWritableOneKeepsItsMode) {
    namespace fs = std::filesystem;
    const fs::path file = assets.Path() / "boards/small.json";
    // The bytes before any edit, to compare with after the refused save.
    const std::string before = engine::Files::ReadAllText(file);
    EditorStage stage(engine, 0.0f);
    stage.Session().Open("boards/small.json");
    stage.Tools().Solve(); // a solution waits to be written beside the board
    ASSERT_TRUE(stage.Tools().WaitForSolve(std::chrono::seconds(120)));
    engine.Step();
    stage.Session().Select({4, 0});
    // An edit to the board itself, so the save has both a changed board and a new solution to
    // write.
    stage.Session().ApplyKey(engine::KeyCode::O);

    // The mode bits decide, so root is refused too.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The script runner puts the line number in front, and the message names the file that stands
    // in the way.
    EXPECT_EQ(ScriptError(engine, stage, "save"),
              "script:1: " + file.string() + ": cannot replace " + file.string() + ": the file is read-only");
    EXPECT_EQ(engine::Files::ReadAllText(file), before);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(assets.Path() / "boards/small.record.json")) << "nothing is written beside it either";
    // The session must still count as changed, because the same edits are saved further down once
    // the file is writable.
    EXPECT_TRUE(stage.Session().IsDirty());

    // Group write is included because a newly made file often lacks it, so a save that did not
    // carry the mode over would be noticed.
    const fs::perms shared =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
    fs::permissions(file, shared);
    // Same session, no new edits: the refused save lost neither the obstacle nor the waiting
    // solution, as the checks below find both on disk.
    EXPECT_EQ(ScriptError(engine, stage, "save"), "");
    EXPECT_EQ(fs::status(file).permissions(), shared) << "the new file keeps the mode of the one it replaced";
    EXPECT_EQ(BoardLocator::Load("boards/small.json").gridNodes[4].Status, GridStatus::Obstacle);
    EXPECT_TRUE(fs::exists(assets.Path() / "boards/small.record.json"));
}

TEST_F(EditorToolsTest, AFreshEditorOpensAndMakesBoardsButKeepsEdits) {
    EditorStage stage(engine, 0.0f);
    stage.Session().New(5, 5); // as the editor starts without a board
    // A board just made has no edits to lose, so opening another over it is accepted.
    EXPECT_EQ(ScriptError(engine, stage, "open boards/small.json"), "");
    EXPECT_EQ(stage.Manager().mGridNodes.size(), 5u);
    stage.Session().New(5, 5);
    EXPECT_EQ(ScriptError(engine, stage, "new 2 3"), "");
    EXPECT_EQ(stage.Manager().mGridNodes.size(), 6u);
    // An edited board is kept, new or opened.
    for (const char* next : {"new 1 1", "open boards/small.json"}) {
        SCOPED_TRACE(next);
        // The first two lines edit a cell, so the refusal comes from the third, whichever way it
        // would replace the board.
        EXPECT_EQ(ScriptError(engine, stage, std::string("select 0 0\nkey 1\n") + next),
                  "script:3: the board has unsaved changes: save it first");
        // Still the 2 by 3 board: the refused lines would have left 1 or 5 cells.
        EXPECT_EQ(stage.Manager().mGridNodes.size(), 6u);
    }
}

TEST_F(EditorToolsTest, CopyCodeAndOpenCodeCarryTheBoardAndABadCodeKeepsTheBoardOpen) {
    EditorStage stage(engine, 0.0f);
    // Cell 4 is changed before copying, so the code must carry the edit and not the file's
    // contents.
    ASSERT_EQ(ScriptError(engine, stage, "open boards/small.json\nselect 4 0\nset Status Obstacle\ncode copy"), "");
    const std::string code = engine.Backend().ClipboardText();
    EXPECT_EQ(code, stage.Session().Code());
    EXPECT_EQ(code.rfind("QB", 0), 0u) << code;
    // Opened from the code, the edited board comes back whole, as a board with no file.
    ASSERT_EQ(ScriptError(engine, stage, "save\nnew 2 2\ncode open " + code), "");
    // The script saved first, since `new` refuses to drop unsaved edits. The 2 by 2 board made in
    // between shows that the five cells come from the code.
    EXPECT_TRUE(stage.Session().File().empty());
    ASSERT_EQ(stage.Manager().mGridNodes.size(), 5u);
    EXPECT_EQ(stage.Manager().mGridNodes[3].Health, 2);
    EXPECT_EQ(stage.Manager().mGridNodes[4].Status, GridStatus::Obstacle);
    // Encoding the opened board again gives the same text, which covers whatever the code holds
    // beyond the two cells checked above.
    EXPECT_EQ(stage.Session().Code(), code);

    std::string mistyped = code;
    // Changes one character behind the QB prefix, and to a different one whatever stood there, so
    // the text still looks like a board code but its check no longer matches.
    mistyped[3] = mistyped[3] == '0' ? '1' : '0';
    EXPECT_EQ(ScriptError(engine, stage, "new 2 2\ncode open " + mistyped),
              "script:2: board code: it is mistyped or incomplete (its check does not match)");
    // Four cells are those of the 2 by 2 board made by the line before, so the failed open
    // replaced nothing.
    EXPECT_EQ(stage.Manager().mGridNodes.size(), 4u) << "the board open before stays";
}

TEST_F(EditorToolsTest, ABoardSavedUnderANewNameTakesItsOwnSolutionFile) {
    namespace fs = std::filesystem;
    // A shipped level and its solution; the solution's bytes are made unlike any the writer
    // writes, so that any rewrite shows.
    for (const char* key : {"boards/c1/level01.json", "boards/c1/level01.record.json"})
        assets.Write(key, engine::Files::ReadAllText(shipped / key) +
                              (std::string_view(key).ends_with(".record.json") ? "\n\n" : ""));
    // Read after the blank lines were added, so this is the text that must still be there at the
    // end.
    const std::string shippedRecord = assets.Read("boards/c1/level01.record.json");
    testsupport::TempFolder outside{"editor_outside"};

    EditorStage stage(engine, 0.0f);
    stage.Session().Open("boards/c1/level01.json");
    // The starting point: the board owns the shipped solution file, the one that saving under a
    // new name must let go of.
    ASSERT_EQ(stage.Session().OwnRecordKey(), "boards/c1/level01.record.json");
    stage.Session().SaveBoardAs(assets.Path() / "mine/new.json");
    // The solution goes with it, beside the new file.
    EXPECT_EQ(BoardLocator::Load("mine/new.json").RecordChessPlanKey, "mine/new.record.json");
    EXPECT_TRUE(fs::exists(assets.Path() / "mine/new.record.json"));

    stage.Tools().Solve();
    ASSERT_TRUE(stage.Tools().WaitForSolve(std::chrono::seconds(120)));
    engine.Step();
    // The solution must have been accepted for recording, or the checks on the saved file would
    // prove nothing about where it goes.
    ASSERT_NE(stage.Tools().SolveLine().find("recorded"), std::string::npos) << stage.Tools().SolveLine();
    stage.Session().SaveBoard();
    // Solving again under the new name must write to mine/new.record.json. The comparison at the
    // end shows that the shipped solution did not take the new steps instead.
    const GridGraph saved = BoardLocator::Load("mine/new.json");
    EXPECT_EQ(saved.RecordChessPlanKey, "mine/new.record.json");
    ASSERT_TRUE(saved.RecordChessPlan);
    EXPECT_FALSE(saved.RecordChessPlan->recordPoints.empty());

    // Outside the assets no key can name a file beside it: the link is kept for reading, and a
    // solve is refused rather than written into another board's file.
    stage.Session().SaveBoardAs(outside.Path() / "copy.json");
    EXPECT_EQ(BoardLocator::Load((outside.Path() / "copy.json").string()).RecordChessPlanKey, "mine/new.record.json");
    // An empty key means the board has no solution file it may write, though it still links to one
    // for reading.
    EXPECT_EQ(stage.Session().OwnRecordKey(), "");
    // Taken before the refused solve and the save after it, so a write by either of them would
    // show at the end.
    const std::string mine = assets.Read("mine/new.record.json");
    stage.Tools().Solve();
    ASSERT_TRUE(stage.Tools().WaitForSolve(std::chrono::seconds(120)));
    engine.Step();
    // The solve itself runs to its end; it is the recording that is refused, with the reason in
    // the same line.
    EXPECT_NE(stage.Tools().SolveLine().find("not recorded: cannot record: the board is not inside the assets"),
              std::string::npos)
        << stage.Tools().SolveLine();
    stage.Session().SaveBoard();

    EXPECT_EQ(assets.Read("mine/new.record.json"), mine);
    EXPECT_EQ(assets.Read("boards/c1/level01.record.json"), shippedRecord) << "the shipped solution is untouched";
}

TEST(EditorScript, BadLinesAreNamedAndScriptsDriveTheEditor) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"new 2 2\nselect 1\n", "script:2: select takes 2 values"},
        {"# ok\nwait x\n", "script:2: wait needs a whole number"},
        {"frobnicate\n", "script:1: unknown command"},
    };
    for (const Case& c : cases) {
        try {
            // Parse alone finds these mistakes, before there is an engine or a board to run on.
            EditorScript::Parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }

    engine::Engine engine;
    EditorStage stage(engine, 0.0f);
    // Five lines that work and a sixth that names a cell the 1 by 3 board does not have. That
    // mistake depends on the board, so it parses and fails when run.
    const auto lines =
        EditorScript::Parse("new 1 3\nselect 0 0\nkey 2\nset Gap 1.0\nbutton 重新设置棋盘布局\nselect 9 9\n");
    try {
        EditorScript::Run(engine, stage.Session(), stage.Tools(), lines, nullptr);
        ADD_FAILURE() << "no error for the missing cell";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("script:6: no cell at [9, 9]"), std::string::npos) << e.what();
    }
    const LevelEditorManager& m = stage.Manager();
    // The lines before the failing one keep their effect: key 2 made the selected cell a piece of
    // health 2.
    EXPECT_EQ(m.mGridNodes[0].Status, GridStatus::Busy);
    EXPECT_EQ(m.mGridNodes[0].Health, 2);
    // The row is laid out around its middle, so cell 1 is at 0 and cell 2 one spacing to the
    // right, at 2.5 with the gap set above.
    EXPECT_FLOAT_EQ(m.GirdNodeList[1]->gameObject().GetTransform().localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(m.GirdNodeList[2]->gameObject().GetTransform().localPosition.x, 2.5f);
}

} // namespace
