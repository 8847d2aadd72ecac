// quorbel-levelbuild end to end on a small plan: it builds again only the levels whose plan or
// files changed, checks a fresh build byte for byte, and refuses a plan whose chapters lack an
// icon, music, scenery or story key before it writes anything, naming each.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ToolRun;

ToolRun RunLevelbuild(const std::string& args) { return testsupport::RunTool(QUORBEL_LEVELBUILD_EXE, args); }

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two chapters of boards won in one jump, and everything the chapters need besides their boards.
class LevelBuildTool : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* locale : {"en", "zh-Hans"})
            WriteFile(Assets() / "localization" / locale / "LevelWords.json",
                      R"({"chapter1_name": "One", "chapter2_name": "Two", "c1_l01_win": "!", "c2_l01_start": "Go",)"
                      R"( "c2_l01_win": "!", "c2_l02_win": "!"})");
        for (int chapter : {1, 2}) {
            const std::string n = std::to_string(chapter);
            WriteFile(Assets() / ("sprites/chapters/chapter" + n + ".svg"), "<svg/>");
            WriteFile(Assets() / ("sprites/backdrops/chapter" + n + ".svg"), "<svg/>");
            WriteFile(Assets() / ("audio/music/chapter" + n + ".ogg"), "");
        }
        WritePlan("o o .");
    }

    fs::path Assets() const { return mFolder.Path() / "assets"; }
    fs::path Plan() const { return mFolder.Path() / "small.plan"; }
    void WritePlan(const std::string& lastBoard) const {
        WriteFile(Plan(),
                  "chapter One\nlevel board\n. o o\nend\n"
                  "chapter Two\nlevel start board\no o . .\nend\nlevel board\n" +
                      lastBoard + "\nend\n");
    }
    ToolRun Build(const std::string& options = "") const {
        return RunLevelbuild("'" + Plan().string() + "' --assets '" + Assets().string() + "' " + options);
    }

private:
    testsupport::TempFolder mFolder{"levelbuild"};
};

// A rebuild names the levels whose fewest jumps changed (a new solver may shorten them).
TEST_F(LevelBuildTool, ListsTheLevelsWhoseFewestJumpsChanged) {
    ToolRun run = Build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("fewest jumps changed: 0\n"), std::string::npos) << run.output;
    WritePlan("o . o o .");
    run = Build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("fewest jumps changed: 1\n  2-2: 1 -> 2 jumps\n"), std::string::npos) << run.output;
}

TEST_F(LevelBuildTool, AChangeBuildsOnlyTheLevelsItTouches) {
    ToolRun run = Build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("built 3 levels: 1-1, 2-1, 2-2; 0 unchanged"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(fs::path(Plan().string() + ".built.json")));
    const fs::path kept = Assets() / "boards/c1/level01.json";
    const fs::path changed = Assets() / "boards/c2/level02.json";
    // Files that are not written again keep a time stamp of long ago.
    const auto longAgo = fs::last_write_time(kept) - std::chrono::hours(24);
    const char* const untouched[] = {"boards/c1/level01.json", "boards/c1/level01.record.json",
                                     "boards/c2/level01.json", "chapters/chapter1.json", "chapters/catalogue.json"};
    for (const char* key : untouched) fs::last_write_time(Assets() / key, longAgo);
    const std::string before = ReadFile(changed);

    WritePlan("o o . . .");
    run = Build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("built 1 level: 2-2; 2 unchanged"), std::string::npos) << run.output;
    // Nor is a chapter file or the catalogue that comes out the same.
    for (const char* key : untouched) EXPECT_EQ(fs::last_write_time(Assets() / key), longAgo) << key;
    EXPECT_NE(ReadFile(changed), before);
    // The curve still lists every level, the kept ones from what their build printed.
    EXPECT_NE(run.output.find("| 1 | 1 | 3x1 |"), std::string::npos) << run.output;

    // A file edited by hand is built again; nothing else is.
    WriteFile(kept, ReadFile(kept) + " ");
    run = Build();
    EXPECT_NE(run.output.find("built 1 level: 1-1; 2 unchanged"), std::string::npos) << run.output;
    run = Build();
    EXPECT_NE(run.output.find("built 0 levels; 3 unchanged"), std::string::npos) << run.output;

    // --check builds everything afresh and compares, writing nothing.
    run = Build("--check");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string edited = ReadFile(kept) + " ";
    WriteFile(kept, edited);
    run = Build("--check");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(kept.string() + " differs from what the plan builds"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(kept), edited);
}

TEST_F(LevelBuildTool, WhatAChapterLacksIsNamedBeforeAnythingIsWritten) {
    fs::remove(Assets() / "sprites/chapters/chapter2.svg");
    fs::remove(Assets() / "audio/music/chapter1.ogg");
    fs::remove(Assets() / "sprites/backdrops/chapter2.svg");
    WriteFile(Assets() / "localization/zh-Hans/LevelWords.json", R"({"chapter1_name": "一", "c1_l01_win": "!"})");
    const ToolRun run = Build();
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string one = "chapter 1 (\"One\", plan line 1): ";
    const std::string two = "chapter 2 (\"Two\", plan line 5): ";
    for (const std::string& line : {one + "no music " + (Assets() / "audio/music/chapter1.ogg").string(),
                                    two + "no icon " + (Assets() / "sprites/chapters/chapter2.svg").string(),
                                    two + "no scenery " + (Assets() / "sprites/backdrops/chapter2.svg").string(),
                                    two + "localization/zh-Hans/LevelWords.json has no \"chapter2_name\"",
                                    two + "localization/zh-Hans/LevelWords.json has no \"c2_l01_start\"",
                                    two + "localization/zh-Hans/LevelWords.json has no \"c2_l01_win\"",
                                    two + "localization/zh-Hans/LevelWords.json has no \"c2_l02_win\"",
                                    std::string("7 missing, nothing written")})
        EXPECT_NE(run.output.find("quorbel-levelbuild: " + line + "\n"), std::string::npos) << line << "\n"
                                                                                            << run.output;
    EXPECT_FALSE(fs::exists(Assets() / "boards"));
    EXPECT_FALSE(fs::exists(Assets() / "chapters"));
    EXPECT_FALSE(fs::exists(fs::path(Plan().string() + ".built.json")));
}

} // namespace
