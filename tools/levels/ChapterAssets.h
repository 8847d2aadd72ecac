// What a chapter of the level plan needs besides its boards: its icon, music, scenery and story
// keys, named the way the builder names them, and which of them an assets folder lacks.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/LevelPlan.h"

namespace quorbel::levels {

class ChapterAssets {
public:
    ChapterAssets() = delete;

    // The locales whose LevelWords tables must hold every key the set uses.
    static const std::vector<std::string>& Locales();

    // Asset keys and string keys of chapter `chapter` (counted from 1).
    static std::string ChapterKey(int chapter); // chapters/chapterN.json
    static std::string IconKey(int chapter);    // sprites/chapters/chapterN.svg
    static std::string MusicKey(int chapter);   // audio/music/chapterN.ogg
    static std::string SceneryKey(int chapter); // sprites/backdrops/chapterN.svg
    static std::string NameKey(int chapter);    // chapterN_name
    // boards/cN/levelMM, the start of the level's board, solution and colouring plan keys.
    static std::string BoardBase(int chapter, int level);

    // The story keys of one level: cN_lMM_start (when it has a start word), _word1.._wordK, _win.
    struct LevelWords {
        std::string Start; // empty without a start word
        std::vector<std::string> Random;
        std::string Win;
    };
    static LevelWords WordsOf(const LevelPlan::Level& level, int chapter, int levelNumber);

    // One line for each file or string key the plan's chapters need and `assets` lacks, in plan
    // order, each naming the chapter, the plan line that starts it where known, and the missing
    // thing. Empty when nothing is missing.
    static std::vector<std::string> Missing(const LevelPlan& plan, const std::filesystem::path& assets);
};

} // namespace quorbel::levels
