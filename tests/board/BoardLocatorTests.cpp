// Boards by asset key or by file path: references stay asset keys, keys of files inside assets.
// SPDX-License-Identifier: MIT
#include "board/BoardLocator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "board/AssetError.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempAssetRoot;
using testsupport::TempFolder;

// The plan and the board that refers to it by asset key. The same board text is written inside and
// outside the assets folder, so differences between the loaded boards can come only from where the
// file lies.
constexpr const char* kPlan = R"({"DyeList": [{"Position": {"X": 0, "Y": 0}, "DyePlanType": "Plan2"}]})";
constexpr const char* kBoard = R"({"ID": 7, "Row": 1, "Column": 1,
  "gridNodes": [{"Position": {"X": 0, "Y": 0}, "Status": "Busy"}], "DrawingBoard": "plans/p.json"})";

// The plan exists only inside the assets folder. The board file outside it must therefore resolve
// "plans/p.json" against the assets, not against its own folder.
TEST(BoardLocator, FindsBoardsByKeyOrPathWithReferencesInsideTheAssets) {
    TempAssetRoot assets;
    assets.Write("plans/p.json", kPlan);
    assets.Write("boards/b.json", kBoard);
    TempFolder outside("locator");
    const auto file = outside.Path() / "mine.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << kBoard;

    struct Case {
        std::string keyOrPath;
        std::string assetKey; // empty for a file outside the assets folder
    } cases[] = {
        {"boards/b.json", "boards/b.json"},
        {(assets.Path() / "boards/b.json").string(), "boards/b.json"},
        {file.string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyOrPath);
        const GridGraph graph = BoardLocator::Load(c.keyOrPath);
        EXPECT_EQ(graph.ID, 7);
        // A full path into the assets folder must come back as the same key as the short form; a
        // file elsewhere has an empty key.
        EXPECT_EQ(graph.AssetKey, c.assetKey);
        // Fatal checks, because the lines below dereference the plan and index its first entry.
        ASSERT_TRUE(graph.DrawingBoard);
        ASSERT_EQ(graph.DrawingBoard->DyeList.size(), 1u);
        EXPECT_EQ(graph.DrawingBoard->DyeList[0].DyePlanType, DyePlan::Plan2);
    }
}

TEST(BoardLocator, AMissingBoardIsOneErrorNamingIt) {
    TempAssetRoot assets;
    try {
        BoardLocator::Load("boards/none.json");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("boards/none.json"), std::string::npos) << e.what();
    }
    // The path begins with the assets folder but steps out of it through "..", so a comparison of
    // the leading text alone would wrongly give it a key. The file is not created, so the answer
    // cannot depend on its existence.
    EXPECT_FALSE(BoardLocator::KeyOf(assets.Path() / ".." / "elsewhere.json"));
}

} // namespace
