// The names the builder gives a chapter's files and keys, and the check that they all exist.
// SPDX-License-Identifier: MIT
#include "tools/levels/ChapterAssets.h"

#include <initializer_list>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/FileError.h"
#include "engine/Files.h"
#include "engine/StrictJson.h"

namespace quorbel::levels {

namespace {

namespace fs = std::filesystem;

// Every name is built by appending: g++ 12 at -O3 warns of a false overlap when text is put in
// front of a string ("c" + std::to_string(n)).
std::string Text(std::initializer_list<std::string_view> parts) {
    // The views may point into temporaries such as std::to_string(n), which live until the calling
    // expression ends; the text is copied here, so the result does not depend on them.
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// 7 becomes "07" and 12 stays "12"; 100 or a negative number goes through unpadded.
std::string TwoDigits(int n) { return Text({n >= 0 && n < 10 ? "0" : "", std::to_string(n)}); }

std::string Numbered(const char* before, int n, const char* after) { return Text({before, std::to_string(n), after}); }

} // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. Adding a
// locale here makes Missing demand its table too.
const std::vector<std::string>& ChapterAssets::Locales() {
    static const std::vector<std::string> locales = {"en", "zh-Hans"};
    return locales;
}

// Chapter numbers go in unpadded, unlike level numbers: chapter 3 gives chapters/chapter3.json.
// The keys are relative to the assets folder.
std::string ChapterAssets::ChapterKey(int chapter) { return Numbered("chapters/chapter", chapter, ".json"); }
std::string ChapterAssets::IconKey(int chapter) { return Numbered("sprites/chapters/chapter", chapter, ".svg"); }
std::string ChapterAssets::MusicKey(int chapter) { return Numbered("audio/music/chapter", chapter, ".ogg"); }
std::string ChapterAssets::SceneryKey(int chapter) { return Numbered("sprites/backdrops/chapter", chapter, ".svg"); }
std::string ChapterAssets::NameKey(int chapter) { return Numbered("chapter", chapter, "_name"); }

std::string ChapterAssets::BoardBase(int chapter, int level) {
    return Text({"boards/c", std::to_string(chapter), "/level", TwoDigits(level)});
}

// Only builds the names and looks nothing up. Chapter 1, level 3 with a start word and two random
// words gives c1_l03_start, c1_l03_word1, c1_l03_word2 and c1_l03_win; the win key is there for
// every level.
ChapterAssets::LevelWords ChapterAssets::WordsOf(const LevelPlan::Level& level, int chapter, int levelNumber) {
    const std::string stem = Text({"c", std::to_string(chapter), "_l", TwoDigits(levelNumber), "_"});
    LevelWords words;
    if (level.StartWord) words.Start = Text({stem, "start"});
    for (int k = 1; k <= level.RandomWords; ++k) words.Random.push_back(Text({stem, "word", std::to_string(k)}));
    words.Win = Text({stem, "win"});
    return words;
}

// Gathers faults instead of stopping at the first. Table faults come first, then for each chapter
// its files, followed by its string keys.
std::vector<std::string> ChapterAssets::Missing(const LevelPlan& plan, const fs::path& assets) {
    std::vector<std::string> missing;
    // The tables first: a table that cannot be read is one fault, not one per key.
    std::vector<std::pair<std::string, std::set<std::string>>> tables;
    for (const std::string& locale : Locales()) {
        const std::string key = Text({"localization/", locale, "/LevelWords.json"});
        try {
            const nlohmann::json table = engine::StrictJson::Parse(engine::Files::ReadAllText(assets / key));
            // Thrown inside the try so that a table of the wrong shape is reported like one that
            // does not parse, with its path in front.
            if (!table.is_object()) throw engine::StrictJson::Error("", "expected an object of texts");
            // Only the keys are kept, so a key with an empty text counts as present.
            std::set<std::string> keys;
            for (auto it = table.begin(); it != table.end(); ++it) keys.insert(it.key());
            // Reached only by a table that was read whole; one that failed is absent from tables,
            // and the key check below passes over it.
            tables.emplace_back(key, std::move(keys));
        } catch (const engine::FileError& e) {
            missing.push_back(e.what());
        } catch (const engine::StrictJson::Error& e) {
            missing.push_back((assets / key).string() + ": " + e.what());
        }
    }
    for (std::size_t c = 0; c < plan.Chapters.size(); ++c) {
        const int number = static_cast<int>(c) + 1;
        const LevelPlan::Chapter& chapter = plan.Chapters[c];
        // A Line of 0 means the plan line is not known, and the message leaves it out.
        const std::string who = "chapter " + std::to_string(number) + " (\"" + chapter.Name + "\"" +
                                (chapter.Line > 0 ? ", plan line " + std::to_string(chapter.Line) : std::string()) +
                                ")";
        const std::pair<const char*, std::string> files[] = {
            {"icon", IconKey(number)}, {"music", MusicKey(number)}, {"scenery", SceneryKey(number)}};
        for (const auto& [what, key] : files) {
            if (!engine::Files::Exists(assets / key))
                missing.push_back(who + ": no " + what + " " + (assets / key).string());
        }
        // The chapter's name and the words of all its levels are collected once, then held against
        // each table.
        std::vector<std::string> keys = {NameKey(number)};
        for (std::size_t l = 0; l < chapter.Levels.size(); ++l) {
            LevelWords words = WordsOf(chapter.Levels[l], number, static_cast<int>(l) + 1);
            if (!words.Start.empty()) keys.push_back(words.Start);
            keys.insert(keys.end(), words.Random.begin(), words.Random.end());
            keys.push_back(words.Win);
        }
        // Each locale is checked on its own, so a key absent from both tables gives two lines,
        // each naming its table.
        for (const auto& [table, present] : tables) {
            for (const std::string& key : keys) {
                if (!present.count(key)) missing.push_back(who + ": " + table + " has no \"" + key + "\"");
            }
        }
    }
    return missing;
}

} // namespace quorbel::levels
