// Loading and releasing one chapter through the asset service.
// SPDX-License-Identifier: MIT
#include "flow/AssetReference_Chapter.h"

#include <exception>
#include <string>

#include "engine/AssetPaths.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/ErrorText.h"
#include "engine/Files.h"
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
        CheckMusic();
        co_return;
    }
    // Nobody above expects an error here; say what failed once and carry on without it.
    engine::PlatformLog::Error("chapter \"" + AssetReferenceChapter + "\" failed to load: " + engine::ErrorText(handle.Error()));
    engine::AssetService::Release(AssetReferenceChapter);
    chapter.reset();
    for (int level = 0; level < LevelCount; ++level) UnavailableLevels.push_back(level);
}

std::string AssetReference_Chapter::ShownNameKey() const {
    return ChapterNameKey.empty() ? AssetReferenceChapter : ChapterNameKey;
}

void AssetReference_Chapter::CheckMusic() {
    std::string reason;
    if (chapter->BGM.empty()) {
        reason = "missing";
    } else {
        bool found = false;
        try {
            found = engine::Files::Exists(engine::AssetPaths::Resolve(chapter->BGM));
        } catch (const std::exception&) {}
        // In the browser later chapters' music arrives after start-up: not missing, only late
        // (the music source waits for it).
        engine::Engine* engine = engine::Engine::TryCurrent();
        if (!found && engine != nullptr && engine->Backend().IsFileArriving(chapter->BGM)) found = true;
        if (!found) reason = "\"" + chapter->BGM + "\" does not exist";
    }
    if (reason.empty()) return;
    // Played without music rather than asking the sound device for a file that is not there.
    chapter->BGM.clear();
    const std::string message = AssetReferenceChapter + ": BGM: " + reason + "; the chapter plays without music";
    if (mReported.insert(message).second) engine::PlatformLog::Warning(message);
}

void AssetReference_Chapter::Release() {
    chapter.reset();
    engine::AssetService::Release(AssetReferenceChapter);
}
