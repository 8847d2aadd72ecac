// quorbel-solve end to end: its lines, exit statuses, JSON results, errors and recording.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "board/BoardAssetReader.h"
#include "board/BoardAssetWriter.h"
#include "engine/AssetPaths.h"
#include "tests/support/TempFolder.h"
#include "tools/solver/GridGraphConverter.h"
#include "tools/solver/SolverBoard.h"

namespace {

namespace fs = std::filesystem;
using quorbel::solver::GridGraphConverter;
using quorbel::solver::SolverBoard;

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

    ToolRun Solve(const std::string& arguments) {
        const fs::path out = mRoot / "stdout.txt";
        const fs::path err = mRoot / "stderr.txt";
        const std::string command = std::string(QUORBEL_SOLVE_EXE) + " --assets " + mRoot.string() + " " +
                                    arguments + " >" + out.string() + " 2>" + err.string();
        const int raw = std::system(command.c_str());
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

TEST_F(SolveTool, RefusesBadInputWithOneClearMessage) {
    const std::string weak = WriteText("weak.json",
                                       R"({"gridNodes":[{"Position":{"X":1,"Y":2},"Status":"Busy","Health":0}]})");
    const std::string broken = WriteText("broken.json", "{\"Row\": ");
    const std::string good = WriteBoard("good.json", "o o .");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {weak, weak + ": gridNodes[0].Health: cell [1, 2]: health 0 is out of range"},
        {broken, broken + ": malformed JSON"},
        {(mRoot / "boards" / "none.json").string(), "none.json"},
        {"--frobnicate " + good, "unknown option --frobnicate"},
        {"", "no board files given"},
        {"--max-memory lots " + good, "--max-memory: \"lots\" is not a size"},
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
    auto boardText = [](const std::vector<Cell>& cells) {
        nlohmann::json nodes = nlohmann::json::array();
        for (const Cell& c : cells) nodes.push_back({{"Position", {{"X", c.x}, {"Y", c.y}}}, {"Status", c.status}});
        return nlohmann::json{{"gridNodes", nodes}}.dump();
    };
    // A board over the cell limit is refused through the same path; its message is checked by
    // the geometry's tests, since reading a file of that many cells takes long.
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        int status;
        std::string out;      // after the file name
        std::string message;  // the one error line, after the file name
    };
    const Case cases[] = {
        // Stepping past either end of the 32-bit range must not wrap round onto the other.
        {"ends",
         {{INT32_MAX, 0, "Busy"}, {INT32_MIN, 0, "Busy"}, {INT32_MIN + 1, 0, "Empty"}},
         2, "",
         ": gridNodes: cells spread over 4294967296 columns (X from -2147483648 to 2147483647); "
         "the solver handles at most 32768"},
        {"apart",
         {{5, -20000, "Busy"}, {5, -19999, "Busy"}, {5, 20000, "Empty"}},
         2, "", ": gridNodes: cells spread over 40001 rows (Y from -20000 to 20000); the solver handles "
         "at most 32768"},
        {"topEdge",
         {{INT32_MAX - 2, INT32_MAX, "Busy"}, {INT32_MAX - 1, INT32_MAX, "Busy"}, {INT32_MAX, INT32_MAX, "Empty"}},
         0, ": solvable, 1 jumps\n", ""},
        {"bottomEdge",
         {{INT32_MIN, INT32_MIN, "Empty"}, {INT32_MIN, INT32_MIN + 1, "Busy"}, {INT32_MIN, INT32_MIN + 2, "Busy"}},
         0, ": solvable, 1 jumps\n", ""},
    };
    for (const Case& c : cases) {
        const std::string file = WriteText(std::string(c.name) + ".json", boardText(c.cells));
        const ToolRun run = Solve(file);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, c.out.empty() ? "" : file + c.out) << c.name;
        EXPECT_EQ(run.err, c.message.empty() ? "" : "quorbel-solve: " + file + c.message + "\n") << c.name;
    }
}

TEST_F(SolveTool, ReportsABoardTooLargeForTheMemoryCap) {
    // The lone piece on the right can never leave, so every position of the crowded part on the
    // left has to be searched; the obstacle keeps the position-class argument out.
    const std::string board = WriteBoard("big.json",
                                         "o o o o o o # o\no o o o o o # #\no o x o o o # #\n"
                                         "o o o o o o # #\no o o o o o # #\no o o o o . # #");
    const ToolRun run = Solve("--max-memory 1 " + board);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(board + ": search table full"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("too large to decide"), std::string::npos) << run.err;
}

TEST_F(SolveTool, SaysWhenTheCapStopsTheSearchForFewerJumps) {
    const std::string board = WriteBoard("crowded.json",
                                         "o o o o o o\no o o o o o\no o x o o o\no o o o o o\n"
                                         "o o o o o o\no o o o o .");
    const ToolRun run = Solve("--max-memory 4 " + board);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(board + ": solvable, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(fewest not proven: search table full"), std::string::npos) << run.out;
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
