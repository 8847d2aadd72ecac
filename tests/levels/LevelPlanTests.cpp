// The level plan reader: the shipped plan reads, and outside files are read only when they are
// regular files of a sensible size.
#include "tools/levels/LevelPlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using quorbel::levels::LevelPlan;

TEST(LevelPlanFile, TheShippedPlanReads) {
    const LevelPlan plan = LevelPlan::Read(fs::path(QUORBEL_SOURCE_ASSET_DIR) / ".." / "tools/levels/levels.plan");
    ASSERT_FALSE(plan.Chapters.empty());
    EXPECT_EQ(plan.Chapters[0].Name, "Morning Meadow");
    EXPECT_EQ(plan.Chapters[0].Levels[0].Picture, ". . . .\n. o o .\n. . . .\n");
}

TEST(LevelPlanFile, OnlyRegularFilesOfASensibleSizeAreRead) {
    const fs::path dir = fs::temp_directory_path() / ("quorbel_plan_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo.plan").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.plan");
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
            EXPECT_EQ(message.rfind((dir / c.name).string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    fs::remove_all(dir);
}

} // namespace
