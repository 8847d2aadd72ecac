// The chapter catalogue: loading on demand, one request per chapter, release together, failures.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/AssetError.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "flow/ChapterAssetReader.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using testsupport::TempAssetRoot;

// Drives the catalogue's chapter loading through a running engine and counts how often the loader
// is reached. SetUp writes three chapters, the last of them broken, and registers a Chapter loader
// that adds to a counter; the Load helper then runs the engine until the task is done. The counter
// and the load flags together tell a remembered answer from a new request. The asset service is
// reached through static calls and outlives each test, so assets and loaders have to be reset
// around every one.
const char* kBoard = R"({"Row": 3, "Column": 3, "gridNodes": [
  {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"},
  {"Position": {"X": 2, "Y": 0}, "Status": "Empty"}]})";

// Members are destroyed in reverse order, so the engine goes while the asset folder object still
// exists.
struct CatalogueTest : ::testing::Test {
    TempAssetRoot root;
    engine::Engine engine;
    int loads = 0;

    void SetUp() override {
        root.Write("boards/b1.json", kBoard);
        // An empty file is enough: the music is not played here, it only has to exist for the
        // chapter to keep its BGM key.
        root.Write("audio/music/chapter1.ogg", "");
        // Listing one board twice gives the chapter two entries, so index 1 is the last valid one
        // and 2 the first out of range.
        root.Write("chapters/c1.json", R"({"ChapterName": "One", "BGM": "audio/music/chapter1.ogg",
                                          "GridGraphList": ["boards/b1.json", "boards/b1.json"]})");
        root.Write("chapters/c2.json", R"({"GridGraphList": ["boards/b1.json"]})");
        root.Write("chapters/broken.json", R"({"GridGraphList": ["boards/missing.json"]})");
        root.Write("catalogue.json", R"({"AssetReference_ChapterList": [
          {"AssetReferenceChapter": "chapters/c1.json", "ChapterNameKey": "chapter1", "LevelCount": 2},
          {"AssetReferenceChapter": "chapters/c2.json", "ChapterNameKey": "chapter2", "LevelCount": 1},
          {"AssetReferenceChapter": "chapters/broken.json", "ChapterNameKey": "chapter3", "LevelCount": 1}]})");
        // A chapter left under the same key by an earlier test could be handed out without
        // reaching the loader, and the counts would be off.
        engine::AssetService::ReleaseAll();
        // Count the requests that reach the loader.
        engine::AssetService::RegisterLoader<Chapter>([this](const std::string& key) {
            ++loads;
            return std::make_shared<Chapter>(ChapterAssetReader::LoadChapter(key));
        });
    }
    // The counting loader holds a pointer to this fixture and must not stay registered after it is
    // gone; registering the reader's own loaders takes its place for later tests.
    void TearDown() override {
        engine::AssetService::ReleaseAll();
        ChapterAssetReader::RegisterLoaders();
    }
    // The engine has to run for the task to finish. A failed load comes back as null, not as an
    // exception, so callers that need a chapter check for it.
    std::shared_ptr<Chapter> Load(GameLevelSettingSO& c, int index) {
        auto t = c.LoadChapter(index);
        EXPECT_TRUE(engine.RunUntil([&] { return t.IsDone(); }, 10000));
        return t.Result();
    }
};

TEST_F(CatalogueTest, StartsWithOneFalsePerChapter) {
    GameLevelSettingSO c = ChapterAssetReader::LoadCatalogue("catalogue.json");
    EXPECT_EQ(c.ChapterLoadStatusList, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(c.GetLevelCount_ByChapterIndex(0), 2);
}

TEST_F(CatalogueTest, SecondLoadMakesNoRequestAndClearMakesTheNextOneRequestAgain) {
    GameLevelSettingSO c = ChapterAssetReader::LoadCatalogue("catalogue.json");
    c.ClearAllChapter(); // nothing loaded: nothing happens
    auto first = Load(c, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GridGraphList.size(), 2u);
    EXPECT_EQ(first->GetGridGraphByIndex(1).gridNodes.size(), 3u);
    EXPECT_EQ(first->BGM, "audio/music/chapter1.ogg");
    auto second = Load(c, 0);
    // The same object, not an equal copy; with the counter still at 1, the second call was
    // answered from what the first one left.
    EXPECT_EQ(second, first);
    EXPECT_EQ(loads, 1);
    c.ClearAllChapter();
    EXPECT_EQ(c.AssetReference_ChapterList[0].Chapter(), nullptr);
    // The catalogue's pointer and the service's count must both be gone, otherwise the next load
    // could find the old chapter still held.
    EXPECT_EQ(engine::AssetService::ReferenceCount("chapters/c1.json"), 0);
    Load(c, 0);
    EXPECT_EQ(loads, 2);
    // The test's own shared pointer keeps the chapter usable after the catalogue let go of it.
    EXPECT_THROW(first->GetGridGraphByIndex(2), std::out_of_range);
}

TEST_F(CatalogueTest, FailedLoadYieldsAbsentAndIsNotRetriedUntilCleared) {
    GameLevelSettingSO c = ChapterAssetReader::LoadCatalogue("catalogue.json");
    EXPECT_EQ(Load(c, 2), nullptr);
    // The flag says that a load was tried, not that it worked, so a failed chapter is not
    // requested a second time.
    EXPECT_TRUE(c.ChapterLoadStatusList[2]);
    EXPECT_EQ(Load(c, 2), nullptr);
    EXPECT_EQ(loads, 1);
    c.ClearAllChapter();
    EXPECT_FALSE(c.ChapterLoadStatusList[2]);
    // The result is ignored, as the board is still missing; only the new request counts.
    Load(c, 2);
    EXPECT_EQ(loads, 2);
}

// The catalogue's own refusals are in tests/flow/ChapterFiles.json; a chapter's board is named by it.
TEST_F(CatalogueTest, AMissingBoardIsNamedByTheChapterThatListsIt) {
    try {
        // Called directly because the catalogue turns this failure into null, and the error's
        // field and text would be lost.
        ChapterAssetReader::LoadChapter("chapters/broken.json");
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.Field(), "GridGraphList[0]");
        EXPECT_NE(std::string(e.what()).find("boards/missing.json"), std::string::npos);
    }
}

// A chapter without its music plays silent, said once however often it is loaded again; music
// still on its way (the browser fetches later chapters' music after start-up) is not missing.
TEST_F(CatalogueTest, AChapterWithoutItsMusicPlaysSilentWithOneWarning) {
    // Nothing has been loaded yet, so the files from SetUp can still be replaced. c1 keeps its
    // music, c2 names a file that does not exist, c3 names none, and c4 names one that is only
    // announced as arriving.
    root.Write("chapters/c2.json", R"({"BGM": "audio/music/none.ogg", "GridGraphList": ["boards/b1.json"]})");
    root.Write("chapters/c3.json", R"({"GridGraphList": ["boards/b1.json"]})");
    root.Write("chapters/c4.json", R"({"BGM": "audio/music/late.ogg", "GridGraphList": ["boards/b1.json"]})");
    root.Write("catalogue.json", R"({"AssetReference_ChapterList": [
      {"AssetReferenceChapter": "chapters/c1.json", "LevelCount": 2},
      {"AssetReferenceChapter": "chapters/c2.json", "LevelCount": 1},
      {"AssetReferenceChapter": "chapters/c3.json", "LevelCount": 1},
      {"AssetReferenceChapter": "chapters/c4.json", "LevelCount": 1}]})");
    // SetArrivingFiles belongs to the headless backend, so the test stops if the engine runs on
    // another one.
    auto* headless = dynamic_cast<engine::HeadlessBackend*>(&engine.Backend());
    ASSERT_NE(headless, nullptr);
    headless->SetArrivingFiles({"audio/music/late.ogg"});
    GameLevelSettingSO c = ChapterAssetReader::LoadCatalogue("catalogue.json");
    testsupport::CapturedLog log;
    // Clearing at the end of each round sends the second one through the loader again. Two
    // chapters lack music in two rounds, yet two lines are expected in all, not four.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Load(c, 0)->BGM, "audio/music/chapter1.ogg");
        // The key is emptied when its file is missing, so it looks the same as a chapter that
        // names no music.
        EXPECT_EQ(Load(c, 1)->BGM, "");
        EXPECT_EQ(Load(c, 2)->BGM, "");
        EXPECT_EQ(Load(c, 3)->BGM, "audio/music/late.ogg");
        c.ClearAllChapter();
    }
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::PlatformLog::Level::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "chapters/c2.json: BGM: \"audio/music/none.ogg\" does not exist; the chapter plays without music");
    EXPECT_EQ(log.Lines()[1].text, "chapters/c3.json: BGM: missing; the chapter plays without music");
}

} // namespace
