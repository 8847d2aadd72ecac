// The localization manager: start-up load, lookups, reloads on a change of locale before the
// handlers run, failed reloads, handlers, and the language key driving it all.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/Localization.h"
#include "media/LanguageSwitchKey.h"
#include "media/LocalizationManager.h"
#include "tests/media/TempLocalizationAssets.h"
#include "tests/support/CapturedLog.h"

namespace {

using engine::Localization;

// Runs a LocalizationManager in an engine over temporary string tables. After a change of locale
// the manager reads both tables in the background and raises ELocalizationChanged when the reload
// has ended, even if it failed. Tests therefore count raises in a handler and run frames until the
// count is reached before they look at the texts. Initialize loads without raising, so it is
// awaited through its task instead.
class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    }

    // Runs frames until the condition holds. Table files are read on the background pool, so
    // frames alone can outrun them: each frame that finds the condition false gives the pool a
    // moment.
    bool Pump(const std::function<bool()>& condition) {
        // The limit counts frames: at 100 microseconds of sleep in each, a condition that never
        // holds gives false after at least 20 seconds.
        return eng.RunUntil(
            [&] {
                if (condition()) return true;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                return false;
            },
            200000);
    }
    void Initialize() {
        auto task = manager->Initialize();
        // A failed ASSERT leaves only this helper, not the test that called it; it does keep
        // Result() from being asked of an unfinished task.
        ASSERT_TRUE(Pump([&] { return task.IsDone(); }));
        task.Result();
    }
    // Runs frames until the event has been raised `times` times in all.
    void RunUntilRaised(const int& raised, int times) {
        // Uses >= because several raises may come before the next look. A test that cares about
        // the exact number checks it afterwards.
        ASSERT_TRUE(Pump([&] { return raised >= times; }));
    }
    std::string Win() const { return manager->GetLocalizedString_SystemTx("congratulations"); }
    std::string Chapter() const { return manager->GetLocalizedString_LevelWord("chapter1_name"); }

    // Members are built in order and destroyed in reverse, so the temporary tables are there
    // before the engine starts and outlast it.
    mediatest::TempLocalizationAssets assets;
    engine::Engine eng;
    LocalizationManager* manager = nullptr;
};

TEST_F(LocalizationManagerTest, InitializeLoadsBothTablesOfTheSelectedLocaleWithoutRaising) {
    int raised = 0;
    // Added before Initialize, so a raise during the start-up load would be counted.
    manager->ELocalizationChanged.Add([&] { ++raised; });
    EXPECT_EQ(Win(), ""); // never loaded yet: the empty text, not a crash
    Initialize();
    EXPECT_EQ(LocalizationManager::Instance(), manager);
    EXPECT_EQ(Win(), "Well done");
    EXPECT_EQ(Chapter(), "Meadow");
    EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationManagerTest, MissingEntriesGiveTheEmptyTextInBothCollectionsAndAreNamedOnce) {
    Initialize();
    testsupport::CapturedLog log;
    for (int twice = 0; twice < 2; ++twice) {
        // Each key exists only in the other collection, which also shows that the two tables are
        // not mixed up.
        EXPECT_EQ(manager->GetLocalizedString_LevelWord("congratulations"), "");
        EXPECT_EQ(manager->GetLocalizedString_SystemTx("chapter1_name"), "");
        EXPECT_EQ(manager->GetLocalizedString_SystemTx(""), ""); // nothing asked for: nothing to say
    }
    // Four failed lookups of two different entries give two lines; the empty key adds none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("\"congratulations\" in the 'LevelWords' texts of 'en'"), 1u);
    EXPECT_EQ(log.Count("\"chapter1_name\" in the 'SystemTx' texts of 'en'"), 1u);
}

TEST_F(LocalizationManagerTest, AnEntryMissingFromTheSelectedLanguageShowsTheEnglishTextWithOneWarning) {
    // Selected before Initialize, so the first load already reads this locale and no reload has to
    // be awaited.
    Localization::SetSelectedLocale("zh-Hans");
    Initialize();
    testsupport::CapturedLog log;
    EXPECT_EQ(Win(), "恭喜");
    for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(manager->GetLocalizedString_SystemTx("menu_play"), "Play");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::PlatformLog::Level::Warning);
    EXPECT_NE(log.Lines()[0].text.find("\"menu_play\" in the 'SystemTx' texts of 'zh-Hans', showing the English"),
              std::string::npos)
        << log.Lines()[0].text;

    // English selected later: its own text, and nothing more said of it.
    int raised = 0;
    manager->ELocalizationChanged.Add([&] { ++raised; });
    Localization::SetSelectedLocale("en");
    RunUntilRaised(raised, 1);
    EXPECT_EQ(manager->GetLocalizedString_SystemTx("menu_play"), "Play");
    // Still the one warning from before: the log has been captured since then, and the lookup in
    // English added nothing.
    EXPECT_EQ(log.Count("menu_play"), 1u);
}

TEST_F(LocalizationManagerTest, ChangeOfLocaleReloadsBothTablesBeforeAnyHandlerRuns) {
    Initialize();
    std::vector<std::string> seen;
    int raised = 0;
    manager->ELocalizationChanged.Add([&] {
        // Read inside the handler, because the texts at the moment of the call are what counts. A
        // raise before the reload would record "Well done" and "Meadow" here.
        seen = {Win(), Chapter()};
        ++raised;
    });
    Localization::SetSelectedLocale("zh-Hans");
    RunUntilRaised(raised, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"恭喜", "草地"}));
    EXPECT_EQ(manager->SystemWordTable()->Locale(), "zh-Hans");
}

TEST_F(LocalizationManagerTest, FailedReloadKeepsTheOldTextsAndStillNotifies) {
    Initialize();
    // Moves away from English first, so that keeping the old texts can be told apart from falling
    // back to English.
    Localization::SetSelectedLocale("zh-Hans");
    int raised = 0;
    manager->ELocalizationChanged.Add([&] { ++raised; });
    // This reload has to finish first; a newer change would replace it, and there would be no
    // Chinese texts to keep.
    RunUntilRaised(raised, 1);

    testsupport::CapturedLog log;
    Localization::SetSelectedLocale("xx"); // both of its tables are broken
    RunUntilRaised(raised, 2);
    EXPECT_EQ(Win(), "恭喜");
    EXPECT_EQ(Chapter(), "草地");
    EXPECT_EQ(log.Count("keeping the old 'LevelWords' texts"), 1u);
    EXPECT_EQ(log.Count("keeping the old 'SystemTx' texts"), 1u);
    EXPECT_EQ(log.Count("xx/SystemTx.json"), 1u); // the message names the broken file
}

TEST_F(LocalizationManagerTest, LocaleWithoutTablesFallsBackToEnglishWithOneLineEach) {
    // Starts from Chinese, so "Well done" below proves that the English tables were really loaded
    // and not just left in place.
    Localization::SetSelectedLocale("zh-Hans");
    Initialize();
    int raised = 0;
    manager->ELocalizationChanged.Add([&] { ++raised; });
    testsupport::CapturedLog log;
    Localization::SetSelectedLocale("fr");
    RunUntilRaised(raised, 1);
    EXPECT_EQ(Win(), "Well done");
    EXPECT_EQ(log.Count("using English"), 2u); // one per collection
}

TEST_F(LocalizationManagerTest, TwoHandlersAddedOneRemovedOnlyTheOtherIsCalled) {
    Initialize();
    int first = 0, second = 0;
    const auto id = manager->ELocalizationChanged.Add([&] { ++first; });
    manager->ELocalizationChanged.Add([&] { ++second; });
    manager->ELocalizationChanged.Remove(id);
    manager->ELocalizationChanged.Remove(id); // again: harmless
    Localization::SetSelectedLocale("zh-Hans");
    // Handlers run in the order they were added, so by the time the second has been called the
    // first would have been too.
    RunUntilRaised(second, 1);
    EXPECT_EQ(first, 0);
}

TEST_F(LocalizationManagerTest, ChangesInQuickSuccessionEndOnTheNewestLocale) {
    Initialize();
    int raised = 0;
    manager->ELocalizationChanged.Add([&] { ++raised; });
    // No frame runs between the three changes, so the newer ones arrive before the manager can
    // finish the earlier reloads.
    Localization::SetSelectedLocale("zh-Hans");
    Localization::SetSelectedLocale("en");
    Localization::SetSelectedLocale("zh-Hans");
    RunUntilRaised(raised, 1);
    // Gives a replaced reload the chance to raise late, which would push the count above 1.
    eng.RunFrames(30);
    EXPECT_EQ(raised, 1); // the earlier reloads were replaced, not finished
    EXPECT_EQ(Win(), "恭喜");
    EXPECT_EQ(manager->LevelWordTable()->Locale(), "zh-Hans");
}

TEST_F(LocalizationManagerTest, SleepStopsFollowingLocaleChanges) {
    Initialize();
    int raised = 0;
    manager->ELocalizationChanged.Add([&] { ++raised; });
    manager->Sleep();
    Localization::SetSelectedLocale("zh-Hans");
    // No raise is expected, so there is no condition to wait for and a fixed number of frames runs
    // instead.
    eng.RunFrames(30);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Win(), "Well done");
}

TEST_F(LocalizationManagerTest, LanguageKeyCyclesTheLocaleAndTheTextsFollow) {
    Initialize();
    auto* key = engine::GameObject::Create("LanguageKey")->AddComponent<LanguageSwitchKey>();
    int raised = 0;
    manager->ELocalizationChanged.Add([&] { ++raised; });
    // Uses the component's own key field, so the test holds for whichever key is set there. One
    // press with its release moves one step, from en to zh-Hans.
    eng.GetInput().QueueKey(key->key, true);
    eng.GetInput().QueueKey(key->key, false);
    RunUntilRaised(raised, 1);
    EXPECT_EQ(Localization::SelectedLocale().code, "zh-Hans");
    EXPECT_EQ(Win(), "恭喜");
}

} // namespace
