// Reading outside files: only regular files, only up to a size, one clear error otherwise.
// SPDX-License-Identifier: MIT
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Checks that reading a file returns its exact bytes when it is regular and within the size limit,
// and throws engine::FileError with a path and a reason when it is not. SetUp gives every test a
// randomly named folder under the system's temporary one, and TearDown removes it with whatever
// the test left inside. Write puts a file there and returns its path, so tests can pass the result
// straight to ReadAllText.
class FilesRead : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("quorbel_files_" + std::to_string(std::random_device{}()));
        fs::create_directories(mDir);
    }
    void TearDown() override {
        // With an error code remove_all reports trouble instead of throwing, so a failed clean-up
        // does not fail the test. Links are removed themselves, not followed.
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(mDir / name, std::ios::binary) << text;
        return mDir / name;
    }
    fs::path mDir;
};

TEST_F(FilesRead, ReadsRegularFilesWholeAndThroughLinks) {
    // The length 3 keeps the NUL and the b; without it the string would end after "a". The file is
    // 200003 bytes long.
    const std::string text = std::string("a\0b", 3) + std::string(200000, 'x');
    const fs::path file = Write("plain.txt", text);
    EXPECT_EQ(engine::Files::ReadAllText(file), text);
    fs::create_symlink(file, mDir / "link.txt");
    EXPECT_EQ(engine::Files::ReadAllText(mDir / "link.txt"), text);
    EXPECT_EQ(engine::Files::ReadAllText(Write("empty.txt", "")), "");
}

TEST_F(FilesRead, RefusesWhatIsNotARegularFileOrTooLarge) {
    // Nobody ever writes to this FIFO, so a plain blocking open for reading would hang here rather
    // than fail.
    ASSERT_EQ(::mkfifo((mDir / "fifo").c_str(), 0600), 0);
    // /dev/zero never reaches an end, so a reader waiting for one would not return.
    fs::create_symlink("/dev/zero", mDir / "zero");
    fs::create_symlink(mDir / "fifo", mDir / "fifo-link");
    fs::create_directories(mDir / "folder");
    const fs::path big = Write("big.txt", std::string(engine::Files::kMaxReadBytes + 1, 'x'));
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {mDir / "fifo", "not a regular file"},
        {mDir / "fifo-link", "not a regular file"},
        {mDir / "zero", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {mDir / "folder", "not a regular file"},
        {mDir / "none", "file not found"},
        {big, "larger than " + std::to_string(engine::Files::kMaxReadBytes) + " bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            engine::Files::ReadAllText(c.path);
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const engine::FileError& e) {
            // The error names the path as the caller gave it: for fifo-link that is the link, not
            // its target.
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_EQ(e.Reason(), c.reason);
            EXPECT_EQ(std::string(e.what()), c.path.string() + ": " + c.reason);
        }
    }
    // A caller may ask for a smaller limit.
    const fs::path small = Write("small.txt", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and throw with 4.
    EXPECT_EQ(engine::Files::ReadAllText(small, 5), "12345");
    EXPECT_THROW(engine::Files::ReadAllText(small, 4), engine::FileError);
}

} // namespace
