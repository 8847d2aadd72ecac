// Gives the game its texts in the selected language: loads the level-word and system-text
// tables, answers lookups, reloads both when the locale changes and then tells its subscribers.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/SingletonMono.h"
#include "engine/Routine.h"
#include "engine/RoutineToken.h"
#include "engine/Task.h"
#include "engine/localization/LocaleInfo.h"
#include "engine/localization/Localization.h"
#include "engine/localization/StringTable.h"
#include "media/LocalizationChangedEvent.h"

// Main thread only, except adding and removing ELocalizationChanged handlers.
class LocalizationManager : public Tovrin::Core::SingletonMono<LocalizationManager> {
public:
    std::string levelTableCollectionName = "LevelWords";
    std::string systemTableCollectionName = "SystemTx";

    // Raised after both tables were reloaded for a newly selected locale (also when a reload
    // failed and the old texts stay); not for the first load.
    LocalizationChangedEvent ELocalizationChanged;

    // Loads both tables, waits for the end of the frame, then follows locale changes. The
    // component's object must be active (the loading runs as its routine).
    engine::Task<void> Initialize();

    // The entry's text. An entry the selected locale's table lacks shows the English text, and
    // the platform log names the entry once (per collection and locale); an entry English lacks
    // too is the empty text, named once the same way. A table never loaded gives the empty text.
    std::string GetLocalizedString_LevelWord(const std::string& entryName) const;
    std::string GetLocalizedString_SystemTx(const std::string& entryName) const;

    // Reloads both tables, then raises ELocalizationChanged. A change that arrives while an
    // earlier reload is still running replaces it, so the tables end on the newest locale.
    void OnSelectedLocaleChanged(const engine::LocaleInfo& locale);
    // Stops following locale changes.
    void Sleep();

    const std::shared_ptr<const engine::StringTable>& LevelWordTable() const { return levelWordTable; }
    const std::shared_ptr<const engine::StringTable>& SystemWordTable() const { return systemWordTable; }
    // The English tables that stand in for missing entries.
    const std::shared_ptr<const engine::StringTable>& EnglishLevelWordTable() const { return englishLevelWordTable; }
    const std::shared_ptr<const engine::StringTable>& EnglishSystemWordTable() const { return englishSystemWordTable; }

protected:
    void OnDestroy() override;

private:
    // Asks for the level-word table, then the system-text table, one after the other; a request
    // that fails leaves that table as it was. The English tables are kept from an English load,
    // or read once after the first load of another language.
    engine::Routine LoadTables();
    engine::Routine ReloadAndNotify();
    void LoadInto(const engine::Task<std::shared_ptr<const engine::StringTable>>& request,
                  std::shared_ptr<const engine::StringTable>& table, const std::string& collection);

    std::string Lookup(const std::shared_ptr<const engine::StringTable>& table,
                       const std::shared_ptr<const engine::StringTable>& english, const std::string& entryName) const;

    std::shared_ptr<const engine::StringTable> levelWordTable;
    std::shared_ptr<const engine::StringTable> systemWordTable;
    std::shared_ptr<const engine::StringTable> englishLevelWordTable;
    std::shared_ptr<const engine::StringTable> englishSystemWordTable;
    // "collection/locale/entry" of every missing entry already named in the log.
    mutable std::set<std::string> mReportedMissing;
    engine::Localization::HandlerId mLocaleSubscription = 0;
    engine::RoutineToken mReload;
};
