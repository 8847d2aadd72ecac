// The results file: a table of bad files, each refused with the field and kept aside under a new
// name with one log line; wins keep the fewest jumps and are written crash-safe; a newer
// version's fields are ignored; nothing is written while another game holds the folder.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "save/LevelResults.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

namespace {

using Tovrin::Core::LevelResults;

// Runs LevelResults against a real file in a temporary folder: a test puts raw text there, loads
// it, then checks the values, the names left in the folder and the captured log lines. Recording a
// win or a played level finishes its write later, so tests that look at the file or at write
// errors call Settle first. The bad files share one parameterized test fed by a table. Levels are
// zero-based pairs in code but counted from one in the file, so {0, 2} is stored as "1-3".
class LevelResultsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / LevelResults::kFileName; }
    void Write(const std::string& text) const {
        // Binary here and in Read, so no newline is translated and contents can be compared byte
        // for byte. The stream closes on return, before a test calls Load.
        std::ofstream out(File(), std::ios::binary);
        out << text;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators keep whitespace, which formatted reading would skip. A file that
        // cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs frames until every write has landed.
    void Settle(LevelResults& results) {
        // The limit turns a write that never ends into a failure instead of a hang. A failed
        // ASSERT leaves only this helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(eng.RunUntil([&] { return results.IsIdle(); }, 600));
    }
    // Results objects are locals of the test bodies, so they are destroyed before the folder and
    // the engine.
    engine::Engine eng;
    testsupport::TempFolder folder{"quorbel_results"};
};

struct BadFile {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::string text;
    const char* reason; // a part of the log line
};

// Joins the folder helpers with GetParam, so each table row runs as its own test in a fresh
// folder.
class LevelResultsBadFileTest : public LevelResultsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LevelResultsBadFileTest, IsKeptAsideWithOneLineNamingWhatIsWrong) {
    Write(GetParam().text);
    testsupport::CapturedLog log;
    LevelResults results;
    EXPECT_EQ(results.Load(File()), LevelResults::Values{});
    // The folder is new for each row, so the first number is still free.
    const std::filesystem::path aside = File().string() + ".broken-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(Read(aside), GetParam().text) << "the broken file is kept as it was";
    EXPECT_FALSE(std::filesystem::exists(File()));
    // Fatal on a mismatch, because the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(GetParam().reason), std::string::npos) << log.Lines()[0].text;
}

// Rows go from text that does not parse, through wrong shapes, to single bad values. Some are
// valid JSON and fail only on meaning: 2027-02-30 is shaped like a date but no such day exists,
// and 1e300 is whole but far beyond any built-in integer type.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelResultsBadFileTest,
    ::testing::Values(BadFile{"Empty", "", "parse"}, BadFile{"NotJson", "{\"best\": {", "parse"},
                      BadFile{"NotAnObject", "[1, 2]", "expected an object"},
                      BadFile{"BestNotAnObject", "{\"best\": [5]}", "field \"best\" must be an object"},
                      BadFile{"NameWithoutDash", "{\"best\": {\"11\": 5}}", "\"best.11\""},
                      BadFile{"NameCountedFromZero", "{\"best\": {\"0-1\": 5}}", "\"best.0-1\""},
                      BadFile{"NameWithLeadingZero", "{\"best\": {\"1-01\": 5}}", "\"best.1-01\""},
                      BadFile{"NameTooLarge", "{\"best\": {\"1-1001\": 5}}", "\"best.1-1001\""},
                      BadFile{"NameWithSign", "{\"best\": {\"+1-1\": 5}}", "\"best.+1-1\""},
                      BadFile{"JumpsZero", "{\"best\": {\"1-1\": 0}}", "whole number of jumps"},
                      BadFile{"JumpsNegative", "{\"best\": {\"1-1\": -3}}", "whole number of jumps"},
                      BadFile{"JumpsFraction", "{\"best\": {\"1-1\": 2.5}}", "whole number of jumps"},
                      BadFile{"JumpsText", "{\"best\": {\"1-1\": \"5\"}}", "whole number of jumps"},
                      BadFile{"JumpsHuge", "{\"best\": {\"1-1\": 1e300}}", "whole number of jumps"},
                      BadFile{"LevelTwice", "{\"best\": {\"1-1\": 5, \"1-1\": 4}}", "best"},
                      BadFile{"LastNotText", "{\"last\": 3}", "field \"last\""},
                      BadFile{"LastNotALevel", "{\"last\": \"one\"}", "field \"last\""},
                      BadFile{"DailyNotAnObject", "{\"daily\": 3}", "field \"daily\" must be an object"},
                      BadFile{"DailyNoDay", "{\"daily\": {\"jumps\": 3, \"streak\": 1}}", "\"daily.day\""},
                      BadFile{"DailyNotADay", "{\"daily\": {\"day\": \"2027-02-30\", \"jumps\": 3, \"streak\": 1}}",
                              "\"daily.day\""},
                      BadFile{"DailyJumpsZero", "{\"daily\": {\"day\": \"2027-01-03\", \"jumps\": 0, \"streak\": 1}}",
                              "\"daily.jumps\""},
                      BadFile{"DailyNoStreak", "{\"daily\": {\"day\": \"2027-01-03\", \"jumps\": 9}}",
                              "\"daily.streak\""}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The folder is moved under the same kind of name as a broken file, and the load still gives empty
// values.
TEST_F(LevelResultsTest, AFolderInPlaceOfTheFileIsKeptAsideToo) {
    std::filesystem::create_directory(File());
    testsupport::CapturedLog log;
    LevelResults results;
    EXPECT_EQ(results.Load(File()), LevelResults::Values{});
    EXPECT_TRUE(std::filesystem::is_directory(File().string() + ".broken-1"));
    EXPECT_EQ(log.Count("not a regular file"), 1u);
}

// With number 1 taken, the broken file goes to number 2 and the older contents stay.
TEST_F(LevelResultsTest, ATakenAsideNameIsNeverReplaced) {
    Write("{");
    { std::ofstream(File().string() + ".broken-1") << "older"; }
    LevelResults results;
    results.Load(File());
    EXPECT_EQ(Read(File().string() + ".broken-1"), "older");
    EXPECT_EQ(Read(File().string() + ".broken-2"), "{");
}

TEST_F(LevelResultsTest, AGoodFileIsReadAndANewerVersionsFieldsAreIgnoredWithOneLine) {
    Write("{\"best\": {\"1-1\": 5, \"2-12\": 17}, \"last\": \"2-12\", \"stars\": 3}");
    testsupport::CapturedLog log;
    LevelResults results;
    const LevelResults::Values& values = results.Load(File());
    // The file's "1-1" is {0, 0} and "2-12" is {1, 11}: both numbers drop by one. A level without
    // a result, such as {0, 1}, gives 0, which cannot be mistaken for a real result because the
    // file may not hold zero jumps.
    EXPECT_EQ(results.Best({0, 0}), 5);
    EXPECT_EQ(results.Best({1, 11}), 17);
    EXPECT_EQ(results.Best({0, 1}), 0);
    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(values.last.has_value());
    EXPECT_EQ(*values.last, (LevelResults::Level{1, 11}));
    EXPECT_EQ(log.Count("ignored the field \"stars\""), 1u);
    EXPECT_TRUE(std::filesystem::exists(File())) << "a good file stays where it is";
}

TEST_F(LevelResultsTest, AWinKeepsTheFewestJumpsAndTheNextRunReadsThem) {
    {
        LevelResults results;
        results.Load(File()); // no file: no results
        // RecordWin returns the best from before the call, 0 when there was none. The wins 9, 7,
        // 11 therefore return 0, 9, 7, and 7 stays stored.
        EXPECT_EQ(results.RecordWin({0, 2}, 9), 0);
        EXPECT_EQ(results.RecordWin({0, 2}, 7), 9);  // better: kept
        EXPECT_EQ(results.RecordWin({0, 2}, 11), 7); // worse: not
        // Changes only the last level, to "1-4"; the best list gains no entry for it.
        results.RecordPlayed({0, 3});
        Settle(results);
    }
    // Compares the whole text, so it also fixes the compact form, the closing newline and the
    // absence of a "daily" field when no daily win was recorded.
    EXPECT_EQ(Read(File()), "{\"best\":{\"1-3\":7},\"last\":\"1-4\"}\n");
    LevelResults next;
    next.Load(File());
    EXPECT_EQ(next.Best({0, 2}), 7);
    EXPECT_EQ(next.Current().last, (LevelResults::Level{0, 3}));
}

TEST_F(LevelResultsTest, TodaysBoardKeepsItsFewestJumpsAndCountsDaysInARow) {
    // Dereferences the parse result unchecked, so pass only real calendar days.
    const auto day = [](const char* text) { return *engine::CalendarDate::Parse(text); };
    {
        LevelResults results;
        results.Load(File());
        // The returned best belongs to the given day alone, so the first win of each new day
        // returns 0 whatever the day before held.
        EXPECT_EQ(results.RecordDailyWin(day("2027-02-27"), 14), 0);
        EXPECT_EQ(results.RecordDailyWin(day("2027-02-28"), 13), 0);
        // 2027 is not a leap year, so 1 March directly follows 28 February and the streak goes
        // from 2 to 3.
        EXPECT_EQ(results.RecordDailyWin(day("2027-03-01"), 15), 0) << "across the month's end";
        EXPECT_EQ(results.RecordDailyWin(day("2027-03-01"), 12), 15) << "a second win of the day, better";
        EXPECT_EQ(results.RecordDailyWin(day("2027-03-01"), 20), 12) << "worse: not kept";
        EXPECT_EQ(results.DailyStreak(day("2027-03-01")), 3) << "a second win of a day is no day more";
        // The streak counts while the last won day is today or yesterday. From 1 March that covers
        // 2 March, but on 3 March it is 0.
        EXPECT_EQ(results.DailyStreak(day("2027-03-02")), 3) << "today not yet won: the streak still stands";
        EXPECT_EQ(results.DailyStreak(day("2027-03-03")), 0) << "a day missed";
        Settle(results);
    }
    // Only the latest won day is stored, with its best and its streak; the two February days
    // survive just as part of the 3.
    EXPECT_EQ(Read(File()), "{\"daily\":{\"day\":\"2027-03-01\",\"jumps\":12,\"streak\":3}}\n");
    LevelResults next;
    next.Load(File());
    EXPECT_EQ(next.DailyBest(day("2027-03-01")), 12);
    EXPECT_EQ(next.DailyBest(day("2027-03-02")), 0);
    // The stored day is 1 March, so a win on 5 March does not extend the 3.
    EXPECT_EQ(next.RecordDailyWin(day("2027-03-05"), 16), 0);
    EXPECT_EQ(next.DailyStreak(day("2027-03-05")), 1) << "after a missed day it starts again";
    Settle(next);
}

TEST_F(LevelResultsTest, NothingIsWrittenWhileAnotherGameHoldsTheFolder) {
    LevelResults results;
    // Set before Load, so the refusal covers the object's whole use of the folder. Settle must
    // still succeed: refused results may not leave the object waiting.
    results.CanWrite = [] { return false; };
    results.Load(File());
    results.RecordWin({0, 0}, 4);
    results.RecordPlayed({0, 1});
    Settle(results);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(results.Best({0, 0}), 4) << "the run still knows its results";
}

// The obstacle has to be made twice, since Load moves the first folder aside and would leave the
// name free for the write.
TEST_F(LevelResultsTest, AFailedWriteIsLoggedAndReportedOnce) {
    // The file's name is taken by a folder that holds a file: the rename over it fails.
    std::filesystem::create_directories(File() / "in-the-way");
    LevelResults results;
    testsupport::CapturedLog log;
    results.Load(File());                                       // the folder is moved aside ...
    std::filesystem::create_directories(File() / "in-the-way"); // ... and another takes its place
    int reports = 0;
    // The counter is declared after the results object and so destroyed before it; Settle makes
    // sure the callback has run by then.
    results.OnWriteFailed = [&reports](const std::exception_ptr&) { ++reports; };
    results.RecordWin({0, 0}, 4);
    Settle(results);
    EXPECT_EQ(reports, 1);
    // Counts by text, because the log also captured the load that moved the folder aside.
    EXPECT_EQ(log.Count("could not be written"), 1u);
}

} // namespace
