// The shipped catalogue, its chapters and the level-words tables, read once from the assets
// folder and shared by the content tests.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/localization/StringTable.h"
#include "flow/Chapter.h"
#include "flow/GameLevelSettingSO.h"
#include "flow/ProvenFewest.h"

class ShippedContent {
public:
    static constexpr const char* kCatalogueKey = "chapters/catalogue.json";
    static constexpr const char* kLocales[] = {"en", "zh-Hans"};

    // One level of the catalogue, by chapter and level index from 0.
    struct Level {
        int ChapterIndex = 0;
        int LevelIndex = 0;
        // "Chapter2_Level07": how a failing level is named.
        std::string Name() const;
        friend void PrintTo(const Level& level, std::ostream* out) { *out << level.Name(); }
    };

    // Every level the catalogue counts; empty when the catalogue cannot be read (the catalogue
    // tests then say why).
    static std::vector<Level> Levels();

    static const GameLevelSettingSO& Catalogue();
    static const Chapter& ChapterAt(int chapterIndex);
    static const GridGraph& Board(const Level& level) { return ChapterAt(level.ChapterIndex).GetGridGraphByIndex(level.LevelIndex); }
    static const engine::StringTable& LevelWords(const std::string& locale);
    // The shipped proven fewest jumps (empty when the file cannot be read: its test says why).
    static const ProvenFewest& Fewest();
};
