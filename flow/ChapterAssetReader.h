// Reads chapter and catalogue assets from their JSON files and registers the chapter loader.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "flow/Chapter.h"
#include "flow/GameLevelSettingSO.h"

// Chapter file:   {"ChapterName": "...", "BGM": "audio/music/chapter1.ogg",
//                  "GridGraphList": ["boards/c1/level01.json", ...]}
// Catalogue file: {"AssetReference_ChapterList": [{"AssetReferenceChapter": "chapters/chapter1.json",
//                  "ChapterNameKey": "chapter1_name", "LevelCount": 12, "ChapterIcon": "sprites/..."}]}
// Refusals are AssetError naming the file, the field and the reason.
class ChapterAssetReader {
public:
    // Loads the chapter and every board it lists with its colouring plan; each board's recorded
    // solution stays a key (see BoardAssetReader::LoadGridGraphForPlay).
    // Refuses the chapter for any board that cannot be read (for checks of the shipped content).
    static Chapter LoadChapter(std::string_view key);
    // The same for play: a board that cannot be read costs only its level, which is entered in
    // UnreadableLevels with the reader's message; the chapter file itself must be readable.
    static Chapter LoadChapterForPlay(std::string_view key);
    static Chapter ParseChapter(std::string_view text, std::string_view source);
    // The catalogue comes back created: its load-status list holds one false per chapter.
    static GameLevelSettingSO LoadCatalogue(std::string_view key);
    static GameLevelSettingSO ParseCatalogue(std::string_view text, std::string_view source);

    // Makes engine::AssetService load Chapter assets with LoadChapterForPlay.
    static void RegisterLoaders();

private:
    static Chapter LoadChapterBoards(std::string_view key, bool keepUnreadable);
};
