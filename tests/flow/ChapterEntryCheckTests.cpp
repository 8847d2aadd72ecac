// The start-up look over the catalogue: each entry the menus would show blank is one line naming
// the catalogue's file and field and what the game shows instead.
// SPDX-License-Identifier: MIT
#include "flow/ChapterEntryCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/ChapterAssetReader.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// Checks a loaded catalogue against a small asset folder and compares the lines that come back.
// Its first row is complete and must give no line, while the other three each have something
// missing or broken. The same catalogue then goes through Warn, which must log the same lines in
// the same order.
constexpr const char* kIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

TEST(ChapterEntryCheck, NamesEachMissingChapterFileNameAndIconOnce) {
    testsupport::TempAssetRoot root;
    root.Write("chapters/c.json", R"({"GridGraphList": []})");
    root.Write("sprites/icon.svg", kIcon);
    root.Write("sprites/broken.svg", "not a picture");
    root.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [
      {"AssetReferenceChapter": "chapters/c.json", "ChapterNameKey": "named", "LevelCount": 0, "ChapterIcon": "sprites/icon.svg"},
      {"AssetReferenceChapter": "chapters/c.json", "ChapterNameKey": "unnamed", "LevelCount": 0, "ChapterIcon": "sprites/none.svg"},
      {"AssetReferenceChapter": "chapters/gone.json", "LevelCount": 0, "ChapterIcon": "sprites/broken.svg"},
      {"AssetReferenceChapter": "chapters/c.json", "ChapterNameKey": "named", "LevelCount": 0}]})");
    // This succeeds although chapters/gone.json was never written: a missing chapter is left for
    // the check to report.
    const GameLevelSettingSO catalogue = ChapterAssetReader::LoadCatalogue("chapters/catalogue.json");
    // Knows a single key, so row 1 has a name fault while row 3, which uses "named" again, has
    // none.
    const auto hasName = [](const std::string& key) { return key == "named"; };

    const std::vector<std::string> faults = ChapterEntryCheck::Faults(catalogue, hasName, "en");
    const std::string at = "chapters/catalogue.json: AssetReference_ChapterList";
    // Row 1 gives two lines (name, icon), row 2 three (chapter, name, icon) and row 3 one (icon):
    // 2 + 3 + 1 = 6. The assert stops the test before the indexing below could run past a shorter
    // list.
    ASSERT_EQ(faults.size(), 6u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0],
              at + "[1].ChapterNameKey: \"unnamed\" is not in the LevelWords table (en); the key is shown instead");
    EXPECT_EQ(faults[1], at + "[1].ChapterIcon: \"sprites/none.svg\" does not exist; a placeholder icon is shown");
    EXPECT_EQ(faults[2],
              at + "[2].AssetReferenceChapter: \"chapters/gone.json\" does not exist; its levels cannot be played");
    EXPECT_EQ(faults[3], at + "[2].ChapterNameKey: missing; \"chapters/gone.json\" is shown instead");
    // A file that is there but no picture: the loader's own reason, naming the file.
    EXPECT_EQ(faults[4].rfind(at + "[2].ChapterIcon: ", 0), 0u) << faults[4];
    EXPECT_NE(faults[4].find("sprites/broken.svg"), std::string::npos) << faults[4];
    EXPECT_EQ(faults[5], at + "[3].ChapterIcon: missing; a placeholder icon is shown");

    // Capturing starts only now, so the count below covers Warn and not the calls before it.
    testsupport::CapturedLog log;
    ChapterEntryCheck::Warn(catalogue, hasName, "en");
    ASSERT_EQ(log.Lines().size(), faults.size());
    for (std::size_t i = 0; i < faults.size(); ++i) {
        EXPECT_EQ(log.Lines()[i].level, engine::PlatformLog::Level::Warning);
        EXPECT_EQ(log.Lines()[i].text, faults[i]);
    }
}

} // namespace
