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
    // Runs the table loading as routines on the component and offers it to callers as a task.
    // Initialize starts LoadTables, waits for its completion signal and then for the end of the
    // frame, and subscribes to locale changes last. Each accepted change starts ReloadAndNotify,
    // which loads the same way and then raises the event. Lookups search the selected language's
    // table first and the English one second.
    return engine::WaitUntil{[request] { return request.IsDone(); }};
}

// Lets a task wait for a routine: the result is set only after the body has run to its end.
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

    // Zero means not subscribed, so a repeated Initialize does not add a second handler. The
    // handler captures this, which is why OnDestroy has to remove it.
    if (mLocaleSubscription == 0)
        mLocaleSubscription = engine::Localization::AddSelectedLocaleChanged(
            [this](const engine::LocaleInfo& locale) { OnSelectedLocaleChanged(locale); });
}

void LocalizationManager::LoadInto(const engine::Task<std::shared_ptr<const engine::StringTable>>& request,
                                   std::shared_ptr<const engine::StringTable>& table, const std::string& collection) {
    // Callers wait for Finished first, so the request is done here. A table that has never loaded
    // stays null after a failure, and Lookup checks for that.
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
    // English stands in for what another language lacks: kept from an English load, so only a
    // start in another language reads it once more.
    const std::string english(engine::Localization::kFallbackLocale);
    // Tests the locale the table itself reports, not the selected one, because a failed request
    // may have kept an older table.
    if (levelWordTable && levelWordTable->Locale() == english) englishLevelWordTable = levelWordTable;
    if (systemWordTable && systemWordTable->Locale() == english) englishSystemWordTable = systemWordTable;
    // Started in German, the English pointer is still null here and English is requested; a later
    // change to French finds it set and skips this. After a failed request it stays null, so the
    // next reload tries again.
    if (!englishLevelWordTable) {
        auto level = engine::Localization::GetTableAsync(levelTableCollectionName, english);
        co_await Finished(level);
        LoadInto(level, englishLevelWordTable, levelTableCollectionName);
    }
    if (!englishSystemWordTable) {
        auto system = engine::Localization::GetTableAsync(systemTableCollectionName, english);
        co_await Finished(system);
        LoadInto(system, englishSystemWordTable, systemTableCollectionName);
    }
}

engine::Routine LocalizationManager::ReloadAndNotify() {
    // A reload stopped during this wait never reaches the event, so two quick changes raise it
    // once.
    co_await LoadTables();
    // Cleared first: a handler that changes the locale again starts a fresh reload.
    mReload = {};
    if (ELocalizationChanged.HasHandlers()) ELocalizationChanged.Invoke();
}

void LocalizationManager::OnSelectedLocaleChanged(const engine::LocaleInfo&) {
    // Routines need an active object; while it is inactive the change is ignored and the tables
    // keep their texts.
    if (!gameObject().ActiveInHierarchy()) return;
    if (mReload) StopCoroutine(mReload);
    mReload = StartCoroutine(ReloadAndNotify());
}

void LocalizationManager::Sleep() {
    // The zero makes a second call harmless, as when OnDestroy follows an earlier Sleep, and lets
    // Initialize subscribe again. A reload already running is not stopped here.
    if (mLocaleSubscription != 0) engine::Localization::RemoveSelectedLocaleChanged(mLocaleSubscription);
    mLocaleSubscription = 0;
}

void LocalizationManager::OnDestroy() { Sleep(); }

std::string LocalizationManager::Lookup(const std::shared_ptr<const engine::StringTable>& table,
                                        const std::shared_ptr<const engine::StringTable>& english,
                                        const std::string& entryName) const {
    if (!table || entryName.empty()) return {}; // no entry asked for: nothing missing
    if (const std::string* text = table->Find(entryName)) return *text;
    // With English selected both tables have the same locale, so a second search would only miss
    // again.
    const bool other = english && english->Locale() != table->Locale();
    const std::string* fallback = other ? english->Find(entryName) : nullptr;
    // The insert succeeds only for a new key, so a label that asks for the same missing entry
    // repeatedly logs it once.
    if (mReportedMissing.insert(table->Collection() + "/" + table->Locale() + "/" + entryName).second)
        engine::PlatformLog::Warning("localization: no entry \"" + entryName + "\" in the '" + table->Collection() +
                                     "' texts of '" + table->Locale() + "'" +
                                     (fallback ? ", showing the English text" : ", and none in English"));
    return fallback ? *fallback : std::string();
}

std::string LocalizationManager::GetLocalizedString_LevelWord(const std::string& entryName) const {
    return Lookup(levelWordTable, englishLevelWordTable, entryName);
}

std::string LocalizationManager::GetLocalizedString_SystemTx(const std::string& entryName) const {
    return Lookup(systemWordTable, englishSystemWordTable, entryName);
}
