// Chapter loading state of the catalogue.
#include "flow/GameLevelSettingSO.h"

#include <stdexcept>
#include <string>

void GameLevelSettingSO::OnCreated() { ChapterLoadStatusList.assign(AssetReference_ChapterList.size(), false); }

AssetReference_Chapter& GameLevelSettingSO::Entry(int nChapterIndex) {
    if (nChapterIndex < 0 || nChapterIndex >= ChapterCount())
        throw std::out_of_range("the catalogue has no chapter " + std::to_string(nChapterIndex));
    return AssetReference_ChapterList[static_cast<std::size_t>(nChapterIndex)];
}

engine::Task<std::shared_ptr<Chapter>> GameLevelSettingSO::LoadChapter(int nChapterIndex) {
    AssetReference_Chapter& entry = Entry(nChapterIndex);
    const auto index = static_cast<std::size_t>(nChapterIndex);
    if (!ChapterLoadStatusList[index]) {
        // The level select asks which levels can be played as it shows a chapter, so a level
        // press can come while that load is still under way: it waits for the same load.
        if (!entry.mLoading.IsValid() || entry.mLoading.IsDone()) entry.mLoading = entry.Load();
        engine::Task<void> loading = entry.mLoading;
        co_await loading;
        ChapterLoadStatusList[index] = true;
    }
    co_return entry.Chapter();
}

engine::Task<std::vector<int>> GameLevelSettingSO::UnavailableLevels(int nChapterIndex) {
    const int count = GetLevelCount_ByChapterIndex(nChapterIndex);
    engine::Task<std::shared_ptr<Chapter>> load = LoadChapter(nChapterIndex);
    const std::shared_ptr<Chapter> chapter = co_await load;
    std::vector<int> levels;
    for (int level = 0; level < count; ++level)
        if (!chapter || !chapter->IsLevelPlayable(level)) levels.push_back(level);
    co_return levels;
}

void GameLevelSettingSO::ClearAllChapter() {
    for (std::size_t i = 0; i < ChapterLoadStatusList.size(); ++i) {
        if (!ChapterLoadStatusList[i]) continue;
        AssetReference_ChapterList[i].Release();
        ChapterLoadStatusList[i] = false;
    }
}

int GameLevelSettingSO::GetLevelCount_ByChapterIndex(int nChapterIndex) const {
    if (nChapterIndex < 0 || nChapterIndex >= ChapterCount())
        throw std::out_of_range("the catalogue has no chapter " + std::to_string(nChapterIndex));
    return AssetReference_ChapterList[static_cast<std::size_t>(nChapterIndex)].LevelCount;
}
