// The shipped catalogue: its chapters load with as many levels as it counts, each with its
// music, icon, scenery, tint and name in every locale; the level-words tables of the locales hold the same
// keys; no level repeats another.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "scenes/ChapterBackdrop.h"
#include "solver/GridGraphConverter.h"
#include "tests/content/ShippedContent.h"

namespace {

// Reads the shipped content through the same asset paths for all checks and compares the catalogue
// with what the chapters, tables and files hold. Uniqueness is tested by inserting into a set or
// map, where a failed insert means a repeat, and completeness by comparing whole sets, so that a
// missing entry and a surplus one both fail. Most loops trace the chapter or name the level,
// because one test covers many assets.
std::set<std::string> TableKeys(const std::string& locale) {
    const auto path = engine::AssetPaths::Resolve("localization/" + locale + "/LevelWords.json");
    const auto table = nlohmann::json::parse(engine::Files::ReadAllText(path));
    std::set<std::string> keys;
    for (auto it = table.begin(); it != table.end(); ++it) keys.insert(it.key());
    return keys;
}

TEST(ShippedCatalogueTest, EveryChapterHoldsTheLevelsTheCatalogueCounts) {
    const GameLevelSettingSO& catalogue = ShippedContent::Catalogue();
    ASSERT_GE(catalogue.ChapterCount(), 6);
    // Compares the length as well as the values: six chapters need exactly six flags, all false.
    EXPECT_EQ(catalogue.ChapterLoadStatusList, std::vector<bool>(catalogue.ChapterCount(), false));
    for (int c = 0; c < catalogue.ChapterCount(); ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c + 1));
        const Chapter& chapter = ShippedContent::ChapterAt(c);
        EXPECT_EQ(catalogue.GetLevelCount_ByChapterIndex(c), static_cast<int>(chapter.GridGraphList.size()));
        EXPECT_GE(chapter.GridGraphList.size(), 12u);
        EXPECT_FALSE(chapter.ChapterName.empty());
    }
}

// The fewest-jumps file reads and names exactly the shipped levels (each level's figure is
// checked against the solver with the level).
TEST(ShippedCatalogueTest, TheFewestJumpsFileNamesEveryShippedLevelAndNoOther) {
    ProvenFewest fewest;
    // Stops the test if the file cannot be read, since an empty result would only report every
    // level as missing.
    ASSERT_NO_THROW(fewest = ProvenFewest::Load());
    std::set<ProvenFewest::Level> shipped;
    for (const ShippedContent::Level& level : ShippedContent::Levels())
        shipped.insert({level.ChapterIndex, level.LevelIndex});
    std::set<ProvenFewest::Level> named;
    for (const auto& [level, jumps] : fewest.All()) named.insert(level);
    // Fails both for a shipped level without a figure and for a figure left behind by a level that
    // is gone.
    EXPECT_EQ(named, shipped);
}

TEST(ShippedCatalogueTest, EveryChapterHasItsMusicIconAndName) {
    const GameLevelSettingSO& catalogue = ShippedContent::Catalogue();
    std::set<std::string> music;
    std::set<std::string> icons;
    // Alpha is left out, so two tints that differ only in alpha count as a repeat.
    std::set<std::tuple<float, float, float>> tints;
    for (int c = 0; c < catalogue.ChapterCount(); ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c + 1));
        const auto& entry = catalogue.AssetReference_ChapterList[c];
        const Chapter& chapter = ShippedContent::ChapterAt(c);
        // Stops here because an empty name would still be resolved to some path and checked as if
        // it were a file.
        ASSERT_FALSE(chapter.BGM.empty());
        EXPECT_TRUE(engine::Files::Exists(engine::AssetPaths::Resolve(chapter.BGM))) << chapter.BGM;
        EXPECT_TRUE(music.insert(chapter.BGM).second) << "two chapters share " << chapter.BGM;
        ASSERT_FALSE(entry.ChapterIcon.empty());
        const auto icon = engine::AssetPaths::Resolve(entry.ChapterIcon);
        ASSERT_TRUE(engine::Files::Exists(icon)) << entry.ChapterIcon;
        // Existence is not enough: the text must contain an svg tag, so a file of another kind
        // under the right name fails.
        EXPECT_NE(engine::Files::ReadAllText(icon).find("<svg"), std::string::npos) << entry.ChapterIcon;
        EXPECT_TRUE(icons.insert(entry.ChapterIcon).second) << "two chapters share " << entry.ChapterIcon;
        // Each chapter wears its own scenery and tint (a missing picture would borrow another's).
        const std::string scenery = "sprites/backdrops/chapter" + std::to_string(c + 1) + ".svg";
        // The index counts from zero and the file names from one: index 0 needs chapter1.svg.
        EXPECT_TRUE(engine::Files::Exists(engine::AssetPaths::Resolve(scenery))) << scenery;
        const engine::Color tint = ChapterBackdrop::TintFor(c);
        EXPECT_TRUE(tints.insert({tint.r, tint.g, tint.b}).second) << "chapter " << c + 1 << " repeats a tint";
        for (const char* locale : ShippedContent::kLocales) {
            const std::string* name = ShippedContent::LevelWords(locale).Find(entry.ChapterNameKey);
            // Has to stop the test on null, because the name is dereferenced on the next line.
            ASSERT_NE(name, nullptr) << locale << " has no \"" << entry.ChapterNameKey << "\"";
            EXPECT_FALSE(name->empty());
        }
    }
}

// Every locale is compared with the English keys in both directions, so a key that exists only in
// a translation fails as well.
TEST(ShippedCatalogueTest, BothLocalesHoldTheSameLevelWords) {
    const std::set<std::string> english = TableKeys("en");
    for (const char* locale : ShippedContent::kLocales) EXPECT_EQ(TableKeys(locale), english) << locale;
}

TEST(ShippedCatalogueTest, NoLevelRepeatsAnotherAndIdsAreUnique) {
    std::map<std::string, std::string> pictures;
    std::set<int> ids;
    for (const ShippedContent::Level& level : ShippedContent::Levels()) {
        const GridGraph& board = ShippedContent::Board(level);
        // The board's picture serves as its key, so two levels whose solver boards draw alike
        // count as repeats even when their IDs differ.
        const std::string picture = quorbel::solver::GridGraphConverter::ToPicture(quorbel::solver::GridGraphConverter::ToSolverBoard(board));
        // On a repeat, emplace keeps the first entry, so it->second names the earlier level in the
        // message.
        const auto [it, fresh] = pictures.emplace(picture, level.Name());
        EXPECT_TRUE(fresh) << level.Name() << " is the same board as " << it->second;
        // One set serves all chapters, so an ID may not return in a later chapter either.
        EXPECT_TRUE(ids.insert(board.ID).second) << level.Name() << " repeats the ID " << board.ID;
    }
    // Without any levels the loop would check nothing and the test would pass.
    EXPECT_FALSE(pictures.empty());
}

}  // namespace
