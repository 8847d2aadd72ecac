// Chapter loading state of the catalogue.
// SPDX-License-Identifier: MIT
#include "flow/GameLevelSettingSO.h"

#include <stdexcept>
#include <string>

// Keeps one load flag beside each chapter entry: LoadChapter sets it, and ClearAllChapter resets
// it when releasing the entry. LoadChapter indexes the flags by chapter, so this must run after
// the list is filled and before the first load.
void GameLevelSettingSO::OnCreated() { ChapterLoadStatusList.assign(AssetReference_ChapterList.size(), false); }

AssetReference_Chapter& GameLevelSettingSO::Entry(int nChapterIndex) {
    if (nChapterIndex < 0 || nChapterIndex >= ChapterCount())
        throw std::out_of_range("the catalogue has no chapter " + std::to_string(nChapterIndex));
    return AssetReference_ChapterList[static_cast<std::size_t>(nChapterIndex)];
}

engine::Task<std::shared_ptr<Chapter>> GameLevelSettingSO::LoadChapter(int nChapterIndex) {
    // This reference is used again after the wait, so the list must not be resized during a load.
    AssetReference_Chapter& entry = Entry(nChapterIndex);
    const auto index = static_cast<std::size_t>(nChapterIndex);
    if (!ChapterLoadStatusList[index]) {
        co_await entry.Load();
        // Set even if the load yielded no chapter, so it is not retried until ClearAllChapter; an
        // exception from the load leaves it false.
        ChapterLoadStatusList[index] = true;
    }
    co_return entry.Chapter();
}

const std::vector<int>& GameLevelSettingSO::UnavailableLevels(int nChapterIndex) {
    return Entry(nChapterIndex).UnavailableLevels;
}

void GameLevelSettingSO::ClearAllChapter() {
    for (std::size_t i = 0; i < ChapterLoadStatusList.size(); ++i) {
        if (!ChapterLoadStatusList[i]) continue;
        AssetReference_ChapterList[i].Release();
        ChapterLoadStatusList[i] = false;
    }
}

// Reads the catalogue's own count, so the chapter need not be loaded.
int GameLevelSettingSO::GetLevelCount_ByChapterIndex(int nChapterIndex) const {
    if (nChapterIndex < 0 || nChapterIndex >= ChapterCount())
        throw std::out_of_range("the catalogue has no chapter " + std::to_string(nChapterIndex));
    return AssetReference_ChapterList[static_cast<std::size_t>(nChapterIndex)].LevelCount;
}
