// The write side of the file helpers: modes kept across replacement, and the clean-up of
// temporaries that spares writes still under way in other processes.
// SPDX-License-Identifier: MIT
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class FilesModeTest : public ::testing::TestWithParam<mode_t> {};

TEST_P(FilesModeTest, ReplacingAFileKeepsItsMode) {
    Testing::TempFolder folder;
    const auto path = folder.Path() / "save.json";
    Files::WriteAllTextAtomic(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), GetParam()), 0);
    Files::WriteAllTextAtomic(path, "new");
    EXPECT_EQ(Files::ReadAllText(path), "new");
    EXPECT_EQ(ModeOf(path), GetParam());
    Files::WriteAllTextAtomic(path, "newer"); // and again: the kept mode is passed on
    EXPECT_EQ(ModeOf(path), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, FilesModeTest, ::testing::Values(0600, 0640, 0444, 0664),
                         [](const auto& info) { return "Mode0" + std::to_string(info.param >> 6) +
                                                       std::to_string((info.param >> 3) & 7) +
                                                       std::to_string(info.param & 7); });

// A process id that was in use a moment ago and is free now.
pid_t EndedProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

TEST(FilesTemporaries, OnlyThoseOfEndedWritersAreRemoved) {
    Testing::TempFolder folder;
    const auto path = folder.Path() / "a.json";
    Files::WriteAllTextAtomic(path, "saved");

    // A live process other than this one: a child that waits to be killed.
    const pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(alive, 0);
    const pid_t ended = EndedProcessId();
    auto temporary = [&](const std::string& suffix) { return "a.json.tmp" + suffix; };
    const std::vector<std::string> kept{
        temporary(std::to_string(::getpid()) + "-3"), // this process's own write under way
        temporary(std::to_string(alive) + "-0"),      // another running game's write under way
        temporary("notours"), temporary(std::to_string(ended) + "x-1"), // names no write of ours makes
        "b.json.tmp" + std::to_string(ended) + "-0",                     // another file's temporary
    };
    const std::string stale = temporary(std::to_string(ended) + "-7");
    for (const auto& name : kept) std::ofstream(folder.Path() / name) << "partial";
    std::ofstream(folder.Path() / stale) << "partial";

    const int removed = Files::RemoveStaleTemporaries(path);
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);

    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / stale));
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
    EXPECT_EQ(Files::ReadAllText(path), "saved");
}

} // namespace
} // namespace engine
