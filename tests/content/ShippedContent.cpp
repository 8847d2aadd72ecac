// Loads the shipped catalogue, chapters and level-words tables on first use and keeps them.
// SPDX-License-Identifier: MIT
#include "tests/content/ShippedContent.h"

#include <map>
#include <utility>

#include "board/BoardAssetReader.h"
#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "flow/ChapterAssetReader.h"

// Indices count from 0 and the name from 1. Only a one-digit level number gets a leading zero:
// LevelIndex 8 gives "09" and 9 gives "10". ShippedLevelTests.cpp uses this as the gtest parameter
// name, so it must stay unique and hold only letters, digits and underscores.
std::string ShippedContent::Level::Name() const {
    std::string level = std::to_string(LevelIndex + 1);
    if (level.size() < 2) level.insert(level.begin(), '0');
    return "Chapter" + std::to_string(ChapterIndex + 1) + "_Level" + level;
}

// ValuesIn calls this while gtest registers the parameterized tests, before a test body runs, so
// an unreadable catalogue must come back as an empty list and not as an exception.
std::vector<ShippedContent::Level> ShippedContent::Levels() {
    std::vector<Level> levels;
    try {
        const GameLevelSettingSO& catalogue = Catalogue();
        for (int c = 0; c < catalogue.ChapterCount(); ++c) {
            for (int l = 0; l < catalogue.GetLevelCount_ByChapterIndex(c); ++l) levels.push_back({c, l});
        }
    } catch (const std::exception&) {
        // A throw halfway through the loops leaves some levels in the list; they are dropped so
        // that the result is the full list or nothing.
        levels.clear();
    }
    return levels;
}

// If loading throws, the static stays uninitialized and the next call tries again.
const GameLevelSettingSO& ShippedContent::Catalogue() {
    static const GameLevelSettingSO catalogue = ChapterAssetReader::LoadCatalogue(kCatalogueKey);
    return catalogue;
}

const Chapter& ShippedContent::ChapterAt(int chapterIndex) {
    // Chapters are loaded once: each holds all of its boards with their solutions, which the
    // game itself reads only for the hints.
    static std::map<int, Chapter> chapters;
    // std::map does not move its entries on insertion, so references returned earlier stay valid
    // while more chapters load.
    auto it = chapters.find(chapterIndex);
    if (it == chapters.end()) {
        const auto& entry = Catalogue().AssetReference_ChapterList.at(chapterIndex);
        Chapter chapter = ChapterAssetReader::LoadChapter(entry.AssetReferenceChapter);
        // The solutions are attached before the chapter enters the map. If one fails to load,
        // nothing is kept and the next call starts over.
        for (GridGraph& board : chapter.GridGraphList)
            board.RecordChessPlan = BoardAssetReader::LoadRecordChessOf(board.AssetKey, board.RecordChessPlanKey);
        it = chapters.emplace(chapterIndex, std::move(chapter)).first;
    }
    return it->second;
}

const engine::StringTable& ShippedContent::LevelWords(const std::string& locale) {
    static std::map<std::string, engine::StringTable> tables;
    auto it = tables.find(locale);
    if (it == tables.end()) {
        const std::string key = "localization/" + locale + "/LevelWords.json";
        const std::string text = engine::Files::ReadAllText(engine::AssetPaths::Resolve(key));
        it = tables.emplace(locale, engine::StringTable::Parse(text, "LevelWords", locale, key)).first;
    }
    return it->second;
}

// The catch sits inside the initializer, so a failed load is kept as an empty table and is not
// tried again, unlike Catalogue().
const ProvenFewest& ShippedContent::Fewest() {
    static const ProvenFewest fewest = [] {
        try {
            return ProvenFewest::Load();
        } catch (const std::exception&) {
            return ProvenFewest{};
        }
    }();
    return fewest;
}
