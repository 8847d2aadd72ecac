// quorbel-solve end to end: its lines, exit statuses, JSON results, errors and recording.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardAssetReader.h"
#include "board/BoardAssetWriter.h"
#include "board/BoardCode.h"
#include "engine/AssetPaths.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"
#include "solver/SolverBoard.h"
#include "tests/solver/ClassicBoards.h"
#include "tests/solver/HardBoards.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using quorbel::solver::GridGraphConverter;
using quorbel::solver::SolverBoard;

// The memory caps count the whole process, which a sanitizer makes several times larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Its lone piece on the right never leaves; the obstacle among the others makes jump cycles,
// and its health keeps the pagoda argument out.
constexpr const char* kObstacleCycleBoard =
    "o o o o o o # 2\no o o o o o # #\no o x o o o # #\no o o o o o # #\no o o o o o # #\no o o o o . # #";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class SolveTool : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(mRoot / "boards"); }

    std::string WriteBoard(const std::string& name, const char* picture) {
        const GridGraph graph = GridGraphConverter::ToGridGraph(GridGraphConverter::FromPicture(picture));
        return WriteText(name, BoardAssetWriter::GridGraphToText(graph));
    }

    std::string WriteText(const std::string& name, const std::string& text) {
        const fs::path file = mRoot / "boards" / name;
        std::ofstream(file) << text;
        return file.string();
    }

    // Runs the tool through the shell; with `peakKiB`, the shell runs it as its own last
    // command (exec), so the child's peak resident size is the tool's.
    ToolRun Solve(const std::string& arguments, long* peakKiB = nullptr) {
        const fs::path out = mRoot / "stdout.txt";
        const fs::path err = mRoot / "stderr.txt";
        const std::string command = "exec " + std::string(QUORBEL_SOLVE_EXE) + " --assets " + mRoot.string() + " " +
                                    arguments + " >" + out.string() + " 2>" + err.string();
        int raw = -1;
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        rusage usage{};
        if (pid > 0 && wait4(pid, &raw, 0, &usage) == pid && peakKiB != nullptr) *peakKiB = usage.ru_maxrss;
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Read(out);
        run.err = Read(err);
        return run;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempFolder mFolder{"quorbel-solve-test"};
    const fs::path mRoot = mFolder.Path();
};

TEST_F(SolveTool, PrintsOneLinePerBoardAndExitsByTheWorstAnswer) {
    const std::string two = WriteBoard("two.json", "o o .");
    const std::string health = WriteBoard("health.json", "o 2 . .");
    const std::string lone = WriteBoard("lone.json", "o x .");

    ToolRun run = Solve(two + " " + health);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, two + ": solvable, 1 jumps\n" + health + ": solvable, 2 jumps\n");

    run = Solve(two + " " + lone);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, two + ": solvable, 1 jumps\n" + lone + ": unsolvable\n");
}

TEST_F(SolveTool, ProvesTheBoardOfACodeAndRefusesABadCodeAsBadInput) {
    const std::string good = BoardCode::Write(GridGraphConverter::ToGridGraph(GridGraphConverter::FromPicture("o 2 . .")));
    const std::string lone = BoardCode::Write(GridGraphConverter::ToGridGraph(GridGraphConverter::FromPicture("o x .")));
    ToolRun run = Solve("--code " + good + " --code " + lone);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, good + ": solvable, 2 jumps\n" + lone + ": unsolvable\n");

    std::string mistyped = good;
    mistyped[4] = mistyped[4] == '0' ? '1' : '0';
    run = Solve("--code " + mistyped);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quorbel-solve: " + mistyped + ": board code: it is mistyped or incomplete (its check does not match)\n");

    run = Solve("--record --code " + good);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("a board code has no board file"), std::string::npos) << run.err;
}

TEST_F(SolveTool, RefusesBadInputWithOneClearMessage) {
    const std::string weak = WriteText("weak.json",
                                       R"({"gridNodes":[{"Position":{"X":1,"Y":2},"Status":"Busy","Health":0}]})");
    const std::string broken = WriteText("broken.json", "{\"Row\": ");
    const std::string good = WriteBoard("good.json", "o o .");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::string empty = WriteText("empty.json", "{}");
    const std::string noCells = WriteText("nocells.json", R"({"Row":3,"Column":3,"gridNodes":[]})");
    const std::string outside = WriteText(
        "outside.json", R"({"Row":2,"Column":3,"gridNodes":[{"Position":{"X":0,"Y":0},"Status":"Busy"},)"
                        R"({"Position":{"X":1,"Y":0},"Status":"Busy"},{"Position":{"X":3,"Y":0},"Status":"Empty"}]})");
    const std::string below =
        WriteText("below.json", R"({"Row":2,"Column":3,"gridNodes":[{"Position":{"X":0,"Y":-1},"Status":"Busy"}]})");
    const Case cases[] = {
        {weak, weak + ": gridNodes[0].Health: cell [1, 2]: health 0 is out of range"},
        {empty, empty + ": gridNodes: the board has no cells"},
        {noCells, noCells + ": gridNodes: the board has no cells"},
        {outside, outside + ": gridNodes[2].Position: cell [3, 0] lies outside the board's 3 columns (Column) "
                            "and 2 rows (Row)"},
        {below, below + ": gridNodes[0].Position: cell [0, -1] lies outside"},
        {broken, broken + ": malformed JSON"},
        {(mRoot / "boards" / "none.json").string(), "none.json"},
        {"--frobnicate " + good, "unknown option --frobnicate"},
        {"", "no board files given"},
        {"--max-memory lots " + good, "--max-memory: \"lots\" is not a size"},
        {"--max-seconds soon " + good, "--max-seconds: \"soon\" is not a number of seconds"},
        {"--max-seconds 0 " + good, "--max-seconds: \"0\" is not a number of seconds"},
        {"--max-seconds nan " + good, "--max-seconds: \"nan\" is not a number of seconds"},
        {"--max-seconds", "option --max-seconds needs a value"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Solve(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // A bad board does not stop the others from being answered.
    const ToolRun run = Solve(good + " " + weak);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, good + ": solvable, 1 jumps\n");
}

TEST_F(SolveTool, RefusesBoardsOutsideItsRangeAndSolvesThoseAtItsEdges) {
    struct Cell {
        std::int64_t x, y;
        const char* status;
    };
    auto boardText = [](std::int64_t columns, std::int64_t rows, const std::vector<Cell>& cells) {
        nlohmann::json nodes = nlohmann::json::array();
        for (const Cell& c : cells) nodes.push_back({{"Position", {{"X", c.x}, {"Y", c.y}}}, {"Status", c.status}});
        return nlohmann::json{{"Column", columns}, {"Row", rows}, {"gridNodes", nodes}}.dump();
    };
    // A board over the cell limit is refused through the same path; its message is checked by
    // the geometry's tests, since reading a file of that many cells takes long.
    constexpr std::int64_t kMax = INT32_MAX;
    struct Case {
        const char* name;
        std::int64_t columns, rows;
        std::vector<Cell> cells;
        int status;
        std::string out;      // after the file name
        std::string message;  // the one error line, after the file name
    };
    const Case cases[] = {
        // A side past what the board reader allows is refused before the solver sees it.
        {"ends",
         kMax,
         kMax,
         {{kMax - 1, 0, "Busy"}, {INT32_MIN, 0, "Busy"}, {INT32_MIN + 1, 0, "Empty"}},
         2,
         "",
         ": Row: 2147483647 is more than the 256 a board side may be"},
        // Positions at the far end of the 32-bit range lie outside any allowed extent.
        {"outside",
         3,
         1,
         {{0, 0, "Busy"}, {1, 0, "Busy"}, {INT32_MIN, 0, "Empty"}},
         2,
         "",
         ": gridNodes[2].Position: cell [-2147483648, 0] lies outside the board's 3 columns (Column) and 1 "
         "rows (Row)"},
        // The largest positions the largest board allows: a step past them finds no cell.
        {"topEdge",
         256,
         256,
         {{252, 255, "Busy"}, {253, 255, "Busy"}, {254, 255, "Empty"}, {255, 255, "Empty"}},
         0,
         ": solvable, 1 jumps\n",
         ""},
        {"bottomEdge", 1, 3, {{0, 0, "Empty"}, {0, 1, "Busy"}, {0, 2, "Busy"}}, 0, ": solvable, 1 jumps\n", ""},
    };
    for (const Case& c : cases) {
        const std::string file = WriteText(std::string(c.name) + ".json", boardText(c.columns, c.rows, c.cells));
        const ToolRun run = Solve(file);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, c.out.empty() ? "" : file + c.out) << c.name;
        EXPECT_EQ(run.err, c.message.empty() ? "" : "quorbel-solve: " + file + c.message + "\n") << c.name;
    }
}

TEST_F(SolveTool, ReportsABoardTooLargeForTheMemoryCap) {
    if (kSanitized) GTEST_SKIP() << "the address sanitizer's own memory counts against the cap";
    // The lone piece on the right can never leave, so every position of the crowded part on the
    // left has to be searched; the obstacle keeps the position-class argument out.
    const std::string board = WriteBoard("big.json", kObstacleCycleBoard);
    const ToolRun run = Solve("--max-memory 6 " + board);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(board + ": memory cap reached after "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" MiB of at most 6.0 MiB"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("too large to decide"), std::string::npos) << run.err;

    // Over several boards, bad input outranks too large, which outranks unsolvable.
    const std::string lone = WriteBoard("lone.json", "o x .");
    const std::string broken = WriteText("broken.json", "{");
    EXPECT_EQ(Solve("--max-memory 1 " + lone + " " + board).status, 3);
    EXPECT_EQ(Solve("--max-memory 1 " + board + " " + broken + " " + lone).status, 2);
    const ToolRun help = Solve("--help");
    EXPECT_NE(help.out.find("3  some board is too large"), std::string::npos) << help.out;
}

// The time cap is the clock's, so only its outcome is checked: a board no search decides in half
// a second (its memory cap is far off) ends with status 3, and a 33-cell row that once ran for
// minutes within 64 MiB is answered well within a minute's cap.
TEST_F(SolveTool, ATimeCapEndsASearchTooLargeForItWithStatusThree) {
    const std::string hard = WriteBoard("row40.json", quorbel::solver::testing::PairedRow(40).c_str());
    ToolRun run = Solve("--any --max-seconds 0.5 " + hard);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(hard + ": not decided within --max-seconds 0.5 ("), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("too large to decide"), std::string::npos) << run.err;

    const std::string row = WriteBoard("row33.json", quorbel::solver::testing::PairedRow(33).c_str());
    run = Solve("--any --max-seconds 60 " + row);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, row + ": unsolvable\n");
    const ToolRun help = Solve("--help");
    EXPECT_NE(help.out.find("--max-seconds S"), std::string::npos) << help.out;
}

// The cap bounds the whole process, not only the search table: on a board whose jumps over an
// obstacle form cycles, the open groups of states once grew to several times the cap.
TEST_F(SolveTool, MemoryCapBoundsTheWholeProcess) {
    if (kSanitized) GTEST_SKIP() << "the address sanitizer's own memory counts against the cap";
    const std::string board = WriteBoard("big.json", kObstacleCycleBoard);
    long peakKiB = 0;
    const ToolRun run = Solve("--max-memory 16 " + board, &peakKiB);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find(" MiB of at most 16.0 MiB"), std::string::npos) << run.err;
    EXPECT_GT(peakKiB, 0);
    // The cap is used nearly to its end (a fixed share stands for the linear programs), not
    // given up at three quarters of it.
    EXPECT_LE(peakKiB, 16 * 1024) << run.err;
    EXPECT_GE(peakKiB, 14 * 1024) << run.err;
}

TEST_F(SolveTool, SaysWhenTheCapStopsTheSearchForFewerJumps) {
    if (kSanitized) GTEST_SKIP() << "the address sanitizer's own memory counts against the cap";
    const std::string board = WriteBoard("crowded.json",
                                         "o o o o o o\no o o o o o\no o x o o o\no o o o o o\n"
                                         "o o o o o o\no o o o o .");
    const ToolRun run = Solve("--max-memory 8 " + board);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(board + ": solvable, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(fewest not proven: memory cap reached"), std::string::npos) << run.out;
}

// The proofs --json prints are checked from the board files alone by --check-proof; a proof
// changed by hand is refused.
TEST_F(SolveTool, ChecksThePrintedProofsAgainstTheBoards) {
    const auto& shapes = quorbel::solver::testing::ClassicShapes();
    const auto diamond =
        std::find_if(shapes.begin(), shapes.end(), [](const auto& s) { return std::string(s.Name) == "diamond 41"; });
    ASSERT_NE(diamond, shapes.end());
    const quorbel::solver::SolverBoard full = GridGraphConverter::FromPicture(diamond->Picture);
    std::string pagodaPicture;
    for (const int cell : quorbel::solver::testing::Vacancies(full)) {
        const quorbel::solver::SolverBoard board = quorbel::solver::testing::WithVacancy(full, cell);
        if (quorbel::solver::Solver(board).Solve().Stats.PagodaProof) {
            pagodaPicture = GridGraphConverter::ToPicture(board);
            break;
        }
    }
    ASSERT_FALSE(pagodaPicture.empty());
    const std::string pagoda = WriteBoard("pagoda.json", pagodaPicture.c_str());
    const std::string french = WriteBoard("french.json", quorbel::solver::testing::kFrenchCentre);
    const ToolRun run = Solve("--json " + pagoda + " " + french);
    ASSERT_EQ(run.status, 1) << run.err;
    nlohmann::json doc = nlohmann::json::parse(run.out);
    ASSERT_EQ(doc["boards"][0]["proof"], "pagoda weightings");
    ASSERT_FALSE(doc["boards"][0]["certificate"]["pagodas"].empty());
    ASSERT_EQ(doc["boards"][1]["proof"], "position class");
    EXPECT_FALSE(doc["boards"][1]["certificate"]["positionClass"]["rulesOut"].empty());

    const std::string proofs = WriteText("proofs.json", run.out);
    ToolRun check = Solve("--check-proof " + proofs);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, pagoda + ": proof holds\n" + french + ": proof holds\n");

    // Dropping one weighting leaves its end cell open.
    doc["boards"][0]["certificate"]["pagodas"].erase(0);
    check = Solve("--check-proof " + WriteText("broken.json", doc.dump()));
    EXPECT_EQ(check.status, 1) << check.err;
    EXPECT_NE(check.out.find(pagoda + ": proof fails: the last piece may end on"), std::string::npos) << check.out;

    check = Solve("--check-proof " + WriteText("notjson.json", "{\"boards\": "));
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.err.find("notjson.json: not JSON"), std::string::npos) << check.err;
}

TEST_F(SolveTool, PrintsMachineReadableResults) {
    const std::string two = WriteBoard("two.json", "o o .");
    const std::string lone = WriteBoard("lone.json", "o . .");
    const ToolRun run = Solve("--json " + two + " " + lone);
    EXPECT_EQ(run.status, 1);
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    ASSERT_EQ(doc["boards"].size(), 2u);
    const auto& first = doc["boards"][0];
    EXPECT_EQ(first["file"], two);
    EXPECT_EQ(first["result"], "solvable");
    EXPECT_EQ(first["jumps"], 1);
    EXPECT_EQ(first["fewest"], true);
    EXPECT_EQ(first["solution"][0]["from"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(first["solution"][0]["over"], nlohmann::json::array({1, 0}));
    EXPECT_EQ(first["solution"][0]["to"], nlohmann::json::array({2, 0}));
    EXPECT_EQ(doc["boards"][1]["result"], "unsolvable");
}

TEST_F(SolveTool, PrintsMachineReadableResultsForFileNamesThatAreNotUtf8) {
    // Such a name once made printing the results throw, which ended the run with no answer.
    const std::string board = WriteBoard("caf\xe9.json", "o o .");
    const ToolRun run = Solve("--json '" + board + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["boards"][0]["result"], "solvable");
}

TEST_F(SolveTool, RecordsTheSolutionNextToTheBoardAndLinksIt) {
    const std::string board = WriteBoard("level.json", "o 2 . x\n. . . .");
    const ToolRun run = Solve("--record " + board);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::exists(mRoot / "boards" / "level.record.json"));

    engine::AssetPaths::SetRoot(mRoot);
    const GridGraph graph = BoardAssetReader::LoadGridGraph("boards/level.json");
    EXPECT_EQ(graph.RecordChessPlanKey, "boards/level.record.json");
    ASSERT_NE(graph.RecordChessPlan, nullptr);
    EXPECT_EQ(graph.RecordChessPlan->recordPoints.size(), 2u);  // as many hints as jumps

    // Solving again rewrites the same solution file and keeps the link.
    const ToolRun again = Solve("--record " + board);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(BoardAssetReader::LoadGridGraph("boards/level.json").RecordChessPlanKey, "boards/level.record.json");
}

TEST_F(SolveTool, RefusesToRecordABoardOutsideTheAssetsFolder) {
    const fs::path outside = mRoot.string() + "-outside.json";
    std::ofstream(outside) << Read(WriteBoard("x.json", "o o ."));
    const ToolRun run = Solve("--record " + outside.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not inside the assets folder"), std::string::npos) << run.err;
    fs::remove(outside);
}

TEST_F(SolveTool, RefusesFilesThatAreNotRegularFiles) {
    ASSERT_EQ(::mkfifo((mRoot / "boards" / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", mRoot / "boards" / "zero.json");
    const std::string refersToFifo = WriteText("refers.json", R"({"RecordChessPlan": "boards/fifo.json"})");
    const std::string cases[] = {(mRoot / "boards" / "fifo.json").string(), (mRoot / "boards" / "zero.json").string(),
                                 refersToFifo};
    for (const std::string& file : cases) {
        const ToolRun run = Solve(file);
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
}

TEST_F(SolveTool, RecordsNothingThroughALinkThatLeavesTheAssetsFolder) {
    const fs::path outside = mRoot.string() + "-outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, mRoot / "away");
    const GridGraph graph = GridGraphConverter::ToGridGraph(GridGraphConverter::FromPicture("o o ."));
    std::string text = BoardAssetWriter::GridGraphToText(graph);
    text.replace(text.find("\"RecordChessPlan\": null"), 23, "\"RecordChessPlan\": \"away/level.record.json\"");
    fs::create_directories(outside);
    std::ofstream(outside / "level.record.json") << "{}";  // so the board reads; it must stay as it is
    const std::string board = WriteText("level.json", text);
    const ToolRun run = Solve("--record " + board);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("leads outside the assets folder"), std::string::npos) << run.err;
    EXPECT_EQ(Read(outside / "level.record.json"), "{}");
    fs::remove_all(outside);
}

}  // namespace
