// Loading and releasing one chapter through the asset service.
#include "flow/AssetReference_Chapter.h"

#include "engine/AssetService.h"
#include "engine/PlatformLog.h"

engine::Task<void> AssetReference_Chapter::Load() {
    mAsyncOperationHandle = engine::AssetService::LoadAsync<::Chapter>(AssetReferenceChapter);
    auto handle = mAsyncOperationHandle;
    try {
        chapter = co_await handle;
    } catch (const std::exception& e) {
        // Nobody above expects an error here; say what failed once and carry on without it.
        engine::PlatformLog::Error("chapter \"" + AssetReferenceChapter + "\" failed to load: " + e.what());
        engine::AssetService::Release(AssetReferenceChapter);
        chapter.reset();
    }
}

void AssetReference_Chapter::Release() {
    chapter.reset();
    engine::AssetService::Release(AssetReferenceChapter);
}
