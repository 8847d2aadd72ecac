// The level plan: drawn boards read as board pictures, and faults named by plan line and column.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

#include "board/BoardPicture.h"
#include "tools/levels/LevelPlan.h"

namespace quorbel::levels {
namespace {

namespace fs = std::filesystem;

// Indentation and blank lines inside a drawn board do not count: the two rows come back from Print
// without them.
TEST(LevelPlan, ReadsDrawnBoardsAsPicturesAndGeneratedOnesAsSettings) {
    const LevelPlan plan = LevelPlan::Parse("chapter Morning Meadow\n"
                                            "# a comment\n"
                                            "level start words=2 board\n"
                                            "  o x . #\n"
                                            "\n"
                                            "  - 2 o .\n"
                                            "end\n"
                                            "level gen 4x4 pieces=3 health=2:1 seed=7\n",
                                            "test.plan");
    ASSERT_EQ(plan.Chapters.size(), 1u);
    const auto& levels = plan.Chapters[0].Levels;
    ASSERT_EQ(levels.size(), 2u);
    // Drawn tells the two kinds apart: it holds a board for a drawn level and is empty for a
    // generated one.
    ASSERT_TRUE(levels[0].Drawn.has_value());
    EXPECT_EQ(BoardPicture::Print(*levels[0].Drawn), "o x . #\n- 2 o .\n");
    EXPECT_TRUE(levels[0].StartWord);
    EXPECT_EQ(levels[0].RandomWords, 2);
    EXPECT_FALSE(levels[1].Drawn.has_value());
    // One health is listed for three pieces, "2:1" giving a single piece health 2; the other two
    // get 1.
    EXPECT_EQ(levels[1].PieceHealths, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(levels[1].Line, 8);
}

TEST(LevelPlan, AFaultInADrawnBoardNamesThePlansLineAndColumn) {
    struct Case {
        const char* board; // the lines between "level board" (line 2) and "end"
        const char* message;
    };
    const Case cases[] = {
        {"o o .\n  o ? .\n", "test.plan:4: column 5: unknown cell \"?\""},
        {"o o .\n\n. o\n", "test.plan:5: 2 cells, expected 3 as in the first row"},
        {"oo.\n", "test.plan:3: column 2: unknown cell \"oo.\" (cells are separated by blanks)"},
        {"\n  \n", "test.plan:5: a drawn board without rows"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("chapter One\nlevel board\n") + c.board + "end\n";
        try {
            LevelPlan::Parse(text, "test.plan");
            // Reached only if Parse does not throw; an exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "accepted " << c.board;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(LevelPlanFile, TheShippedPlanReads) {
    const LevelPlan plan = LevelPlan::Read(fs::path(QUORBEL_SOURCE_ASSET_DIR) / ".." / "tools/levels/levels.plan");
    // Must hold before Chapters[0] is read below, so a plan without chapters stops the test here.
    ASSERT_FALSE(plan.Chapters.empty());
    EXPECT_EQ(plan.Chapters[0].Name, "Morning Meadow");
    ASSERT_TRUE(plan.Chapters[0].Levels[0].Drawn.has_value());
    EXPECT_EQ(BoardPicture::Print(*plan.Chapters[0].Levels[0].Drawn), ". . . .\n. o o .\n. . . .\n");
}

TEST(LevelPlanFile, OnlyRegularFilesOfASensibleSizeAreRead) {
    // The random suffix keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("quorbel_plan_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // Opening a fifo for reading blocks until a writer comes, so it has to be refused before it is
    // opened or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo.plan").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end, so a reader that followed the link without checking
    // the file's kind would not finish.
    fs::create_symlink("/dev/zero", dir / "zero.plan");
    // 17 << 20 is 17,825,792 bytes, or 17 MiB. The temporary stream closes at the end of the
    // statement, so the whole file is on disk before it is read.
    std::ofstream(dir / "big.plan") << std::string(17u << 20, '#');
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"fifo.plan", "not a regular file"},
        {"zero.plan", "not a regular file"},
        {"none.plan", "file not found"},
        {"big.plan", "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LevelPlan::Read(dir / c.name);
            ADD_FAILURE() << "read";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            // Searching back from position 0 can match only at the start, so 0 means the message
            // begins with the file's path.
            EXPECT_EQ(message.rfind((dir / c.name).string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace quorbel::levels
