// The localization manager.
// SPDX-License-Identifier: MIT
#include "media/LocalizationManager.h"

#include <exception>

#include "engine/ErrorText.h"
#include "engine/PlatformLog.h"
#include "engine/RoutineWaits.h"
#include "engine/TaskCompletionSource.h"

namespace {

// Built outside the routine: g++ mishandles lambdas that capture a coroutine's locals.
engine::WaitUntil Finished(engine::Task<std::shared_ptr<const engine::StringTable>> request) {
    return engine::WaitUntil{[request] { return request.IsDone(); }};
}

engine::Routine Signal(engine::Routine body, std::shared_ptr<engine::TaskCompletionSource<void>> done) {
    co_await std::move(body);
    done->SetResult();
}

engine::Routine SignalAtEndOfFrame(std::shared_ptr<engine::TaskCompletionSource<void>> done) {
    co_await engine::EndOfFrame{};
    done->SetResult();
}

} // namespace

engine::Task<void> LocalizationManager::Initialize() {
    auto loaded = std::make_shared<engine::TaskCompletionSource<void>>();
    StartCoroutine(Signal(LoadTables(), loaded));
    co_await loaded->GetTask();

    auto frameEnd = std::make_shared<engine::TaskCompletionSource<void>>();
    StartCoroutine(SignalAtEndOfFrame(frameEnd));
    co_await frameEnd->GetTask();

    if (mLocaleSubscription == 0)
        mLocaleSubscription = engine::Localization::AddSelectedLocaleChanged(
            [this](const engine::LocaleInfo& locale) { OnSelectedLocaleChanged(locale); });
}

void LocalizationManager::LoadInto(const engine::Task<std::shared_ptr<const engine::StringTable>>& request,
                                   std::shared_ptr<const engine::StringTable>& table, const std::string& collection) {
    if (request.IsFaulted()) {
        engine::PlatformLog::Warning("localization: keeping the old '" + collection +
                                     "' texts: " + engine::ErrorText(request.Error()));
        return;
    }
    table = request.Result();
}

engine::Routine LocalizationManager::LoadTables() {
    auto level = engine::Localization::GetTableAsync(levelTableCollectionName);
    co_await Finished(level);
    LoadInto(level, levelWordTable, levelTableCollectionName);

    auto system = engine::Localization::GetTableAsync(systemTableCollectionName);
    co_await Finished(system);
    LoadInto(system, systemWordTable, systemTableCollectionName);
}

engine::Routine LocalizationManager::ReloadAndNotify() {
    co_await LoadTables();
    // Cleared first: a handler that changes the locale again starts a fresh reload.
    mReload = {};
    if (ELocalizationChanged.HasHandlers()) ELocalizationChanged.Invoke();
}

void LocalizationManager::OnSelectedLocaleChanged(const engine::LocaleInfo&) {
    if (!gameObject().ActiveInHierarchy()) return;
    if (mReload) StopCoroutine(mReload);
    mReload = StartCoroutine(ReloadAndNotify());
}

void LocalizationManager::Sleep() {
    if (mLocaleSubscription != 0) engine::Localization::RemoveSelectedLocaleChanged(mLocaleSubscription);
    mLocaleSubscription = 0;
}

void LocalizationManager::OnDestroy() { Sleep(); }

std::string LocalizationManager::Lookup(const std::shared_ptr<const engine::StringTable>& table,
                                        const std::string& entryName) {
    if (!table) return {};
    const std::string* text = table->Find(entryName);
    return text ? *text : std::string();
}

std::string LocalizationManager::GetLocalizedString_LevelWord(const std::string& entryName) const {
    return Lookup(levelWordTable, entryName);
}

std::string LocalizationManager::GetLocalizedString_SystemTx(const std::string& entryName) const {
    return Lookup(systemWordTable, entryName);
}
