// quorbel-levelgen end to end: --out takes a folder (made when missing) and refuses anything else
// with exit status 2 and the reason, before any board is made.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/BoardAssetReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ToolRun;

ToolRun RunLevelgen(const std::string& args) { return testsupport::RunTool(QUORBEL_LEVELGEN_EXE, args); }

// A request small enough to be made and rated at once.
constexpr const char* kSmall = "--size 4x1 --pieces 2 --obstacles 0 --hidden 0 --candidates 1 --top 1";

TEST(LevelgenTool, OutTakesAFolderAndRefusesAFileWithTheReason) {
    testsupport::TempFolder folder{"levelgen"};
    const fs::path file = folder.Path() / "boards.json";
    std::ofstream(file) << "not a folder";
    struct Case {
        fs::path out;
        const char* reason;
    };
    for (const Case& c : {Case{file, "it is a file, not a folder"}, Case{file / "sub", "Not a directory"}}) {
        SCOPED_TRACE(c.out.string());
        const ToolRun run = RunLevelgen(std::string(kSmall) + " --out '" + c.out.string() + "'");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("--out: cannot write the boards into " + c.out.string() + ": " + c.reason),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("#1"), std::string::npos) << "refused before any board is made";
    }

    // A missing folder is made, and the listed board written there reads back.
    const fs::path made = folder.Path() / "new" / "boards";
    const ToolRun run = RunLevelgen(std::string(kSmall) + " --out '" + made.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    int boards = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(made)) {
        EXPECT_FALSE(BoardAssetReader::LoadGridGraphFile(entry.path()).gridNodes.empty());
        ++boards;
    }
    EXPECT_EQ(boards, 1);
}

} // namespace
