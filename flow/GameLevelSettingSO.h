// The chapter catalogue (data asset): every chapter in play order, loaded on demand, released together.
#pragma once

#include <memory>
#include <vector>

#include "engine/Task.h"
#include "flow/AssetReference_Chapter.h"

class GameLevelSettingSO {
public:
    std::vector<AssetReference_Chapter> AssetReference_ChapterList;
    std::vector<bool> ChapterLoadStatusList; // one per chapter: counts as loaded

    // The asset's creation call: one false per chapter, whatever was stored.
    void OnCreated();

    // Yields the chapter, loading it first unless it counts as loaded (absent if its load failed).
    // A request while the chapter is still loading waits for that load.
    engine::Task<std::shared_ptr<Chapter>> LoadChapter(int nChapterIndex);
    // The levels (indices from 0 to the entry's LevelCount - 1) that cannot be played: boards that
    // could not be read or that the chapter lacks; all of them when the chapter cannot be read.
    // Loads the chapter like LoadChapter.
    engine::Task<std::vector<int>> UnavailableLevels(int nChapterIndex);
    void ClearAllChapter();
    int GetLevelCount_ByChapterIndex(int nChapterIndex) const;
    int ChapterCount() const { return static_cast<int>(AssetReference_ChapterList.size()); }

private:
    AssetReference_Chapter& Entry(int nChapterIndex);
};
