// The persistent data folder is made readable by the player alone, parents included.
// SPDX-License-Identifier: MIT
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

// Checks that asking for the data folder's path creates its missing folders with mode 0700 and
// leaves an existing parent as it was. ModeOf gives 0 when stat fails, so a missing folder matches
// no expected mode.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

TEST(DataFolder, MissingFoldersAreMadePrivateAndExistingOnesKeepTheirMode) {
    Testing::TempFolder base;
    std::filesystem::create_directory(base.Path() / "shared");
    // Set outright, since the umask narrows the mode create_directory gives.
    ASSERT_EQ(::chmod((base.Path() / "shared").c_str(), 0755), 0);
    const auto dir = base.Path() / "shared" / "local" / "quorbel";
    DataFolder::SetOverride(dir);
    const auto path = DataFolder::Path();
    DataFolder::ClearOverride();

    EXPECT_EQ(path, dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(ModeOf(base.Path() / "shared"), 0755u);
    EXPECT_EQ(ModeOf(base.Path() / "shared" / "local"), 0700u);
    EXPECT_EQ(ModeOf(dir), 0700u);
}

} // namespace
} // namespace engine
