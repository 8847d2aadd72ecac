// The chapter catalogue (data asset): every chapter in play order, loaded on demand, released together.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "flow/AssetReference_Chapter.h"

class GameLevelSettingSO {
public:
    std::vector<AssetReference_Chapter> AssetReference_ChapterList;
    std::vector<bool> ChapterLoadStatusList; // one per chapter: counts as loaded
    std::string AssetKey;                    // run time only: where it was read from, for messages

    // The asset's creation call: one false per chapter, whatever was stored.
    void OnCreated();

    // Yields the chapter, loading it first unless it counts as loaded (absent if its load failed).
    engine::Task<std::shared_ptr<Chapter>> LoadChapter(int nChapterIndex);
    // The levels of a chapter its latest load found unplayable (AssetReference_Chapter::
    // UnavailableLevels); none before its first load. Reads nothing.
    const std::vector<int>& UnavailableLevels(int nChapterIndex);
    void ClearAllChapter();
    int GetLevelCount_ByChapterIndex(int nChapterIndex) const;
    int ChapterCount() const { return static_cast<int>(AssetReference_ChapterList.size()); }

private:
    AssetReference_Chapter& Entry(int nChapterIndex);
};
