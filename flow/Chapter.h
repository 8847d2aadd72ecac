// One chapter (data asset): its levels' boards in play order and its background music.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/GridGraph.h"

class Chapter {
public:
    std::string ChapterName;             // the author's name; the shown name comes from the catalogue
    std::string BGM;                     // asset key of the chapter's music
    std::vector<GridGraph> GridGraphList; // level i is element i

    // Levels whose board could not be read, by index, with the reader's message (file, field,
    // reason); their element of GridGraphList is a board with only its AssetKey. The rest of the
    // chapter plays.
    std::map<int, std::string> UnreadableLevels;

    // Callers keep the index within range (the game manager wraps past the end to 0).
    const GridGraph& GetGridGraphByIndex(int nLevelIndex) const;
    // The level has a board that was read.
    bool IsLevelPlayable(int nLevelIndex) const;

    std::string AssetKey; // run time only: where it was loaded from
};
