// Loading and releasing one chapter through the asset service.
// SPDX-License-Identifier: MIT
#include "flow/AssetReference_Chapter.h"

#include <string>

#include "engine/AssetService.h"
#include "engine/ErrorText.h"
#include "engine/PlatformLog.h"

engine::Task<void> AssetReference_Chapter::Load() {
    mAsyncOperationHandle = engine::AssetService::LoadAsync<::Chapter>(AssetReferenceChapter);
    auto handle = mAsyncOperationHandle;
    co_await handle.WhenDone();
    UnavailableLevels.clear();
    if (!handle.IsFaulted()) {
        chapter = handle.Result();
        // The rest of the chapter plays; say which levels do not, and why, the first time.
        for (const auto& [level, message] : chapter->UnreadableLevels)
            if (mReported.insert(message).second)
                engine::PlatformLog::Error("level " + std::to_string(level + 1) + " of chapter \"" +
                                           AssetReferenceChapter + "\" cannot be played: " + message);
        for (int level = 0; level < LevelCount; ++level)
            if (!chapter->IsLevelPlayable(level)) UnavailableLevels.push_back(level);
        co_return;
    }
    // Nobody above expects an error here; say what failed once and carry on without it.
    engine::PlatformLog::Error("chapter \"" + AssetReferenceChapter + "\" failed to load: " + engine::ErrorText(handle.Error()));
    engine::AssetService::Release(AssetReferenceChapter);
    chapter.reset();
    for (int level = 0; level < LevelCount; ++level) UnavailableLevels.push_back(level);
}

void AssetReference_Chapter::Release() {
    chapter.reset();
    engine::AssetService::Release(AssetReferenceChapter);
}
