// One chapter (data asset): its levels' boards in play order and its background music.
#pragma once

#include <string>
#include <vector>

#include "board/GridGraph.h"

class Chapter {
public:
    std::string ChapterName;             // the author's name; the shown name comes from the catalogue
    std::string BGM;                     // asset key of the chapter's music
    std::vector<GridGraph> GridGraphList; // level i is element i

    // Callers keep the index within range (the game manager wraps past the end to 0).
    const GridGraph& GetGridGraphByIndex(int nLevelIndex) const;

    std::string AssetKey; // run time only: where it was loaded from
};
