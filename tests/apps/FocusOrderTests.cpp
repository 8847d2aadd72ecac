// The keyboard focus over the real views: the order of each view's controls, a popup taking the
// focus and giving it back, the gameplay mask blocking it, and what a listener hears.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/quorbel/ScriptRunner.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IAnnouncementSink.h"
#include "engine/ThreadPool.h"
#include "engine/audio/Audio.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "save/GameSaveSystem.h"
#include "scenes/GameScene.h"
#include "tests/support/TempDataFolder.h"
#include "ui/FocusNavigator.h"
#include "ui/GamePlayView.h"
#include "ui/UIManager.h"

namespace {

// What the game says to assistive technology, kept in order.
class RecordingSink : public engine::IAnnouncementSink {
public:
    void Announce(const std::string& text) override { said.push_back(text); }
    void Label(const std::string&) override {}
    std::vector<std::string> said;
};

// 1-1: pieces at (1, 1) and (2, 1), the cursor first shown on (2, 1).
const std::string kWinFirstLevel = "key Left\nkey Left\nkey Return\nkey Right\nkey Right\nkey Return\nwait 1.5s\n";
// 1-2: pieces at (0, 1), (1, 1) and (3, 1); (0, 1) over (1, 1).
const std::string kJumpOnSecondLevel =
    "key Left\nkey Left\nkey Left\nkey Return\nkey Right\nkey Right\nkey Return\nwait 1.5s\n";

class FocusOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(900, 1950);
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
        Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
        engine::Audio::SetDevice(nullptr);
        eng.SetAnnouncements(sink);
        RegisterGameScene();
        Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
        ASSERT_TRUE(eng.RunUntil(
            [] { return UIManager::Instance() && UIManager::Instance()->CurrentPage() == UIPage::MainMenu; }, 2000));
        for (engine::GameObject* root : eng.Scenes().OpenScenes().front()->RootObjects())
            if (focus == nullptr) focus = root->GetComponentInChildren<FocusNavigator>();
        ASSERT_NE(focus, nullptr);
    }
    void TearDown() override {
        eng.NotifyApplicationQuit();
        engine::ThreadPool::Shared().WaitIdle();
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::Screen::Reset();
    }
    void Run(const std::string& script) {
        const ScriptRunner::Result result = ScriptRunner::RunText(eng, script, {}, "focus");
        ASSERT_TRUE(result.passed) << result.message;
    }
    // The names of the controls in the order the focus visits them now.
    std::string Order() {
        engine::GameObject* scope = FocusNavigator::Scope();
        if (scope == nullptr) return "(no view)";
        std::string names;
        for (engine::GameObject* control : FocusNavigator::FocusOrder(*scope))
            names += (names.empty() ? "" : " ") + control->Name();
        return names;
    }

    testsupport::TempDataFolder data;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    engine::Engine eng;
    FocusNavigator* focus = nullptr;
};

// Each view as a new player meets it, reached by the keys alone; development builds add their
// row of unlock buttons to the settings.
TEST_F(FocusOrderTest, EachViewOrdersItsControlsAsTheyAreRead) {
#if defined(QUORBEL_DEV_LOGGING)
    const std::string dev = " UnlockAllBtn UnlockHalfBtn FrameRateBtn";
#else
    const std::string dev;
#endif
    struct Case {
        const char* view;
        std::string reach; // script lines from the previous case's view
        std::string order;
    };
    const Case cases[] = {
        {"main menu", "wait 1s\n", "StartBtn SettingBtn StudioBtn"},
        // The first key shows the ring where the focus starts, the next ones move it.
        {"credits", "key Down\nkey Down\nkey Down\nkey Return\nwait 1s\n", "CloseBtn"},
        {"level select", "key Escape\nwait 1s\nkey Up\nkey Up\nkey Return\nwait page LevelSelect\nwait 1.5s\n",
         "Chapter_1 Level_1 Level_2 Level_3 Level_4 Level_5 Level_6 Level_7 Level_8 Level_9 Level_10 Level_11 "
         "Level_12 Chapter_2 Chapter_3 Chapter_4 Chapter_5 Chapter_6 BackBtn"},
        // Undo and restart take no press before a jump: they are not in the order.
        {"gameplay", "key Return\nwait page GamePlay\nwait 2s\n", "BackBtn SettingBtn TipBtn"},
        {"hint list", "key H\nwait 2s\n", "TipUnit_0 CloseBtn"},
        {"settings", "key Escape\nwait 1s\nkey Tab\nkey Tab\nkey Return\nwait page Setting\nwait 1.5s\n",
         "CloseBtn BGMBtn SEBtn StoryBtn PlayOnlyBtn Lang_en Lang_zh-Hans MotionBtn Size_100 Size_125 Size_150 "
         "NoWinCueBtn ShowTipsBtn" +
             dev},
        {"game over", "key Escape\nwait 1.5s\n" + kWinFirstLevel, "ReplayBtn LevelsBtn NextBtn"},
        {"leave question", "key Return\nwait 2s\n" + kJumpOnSecondLevel + "key Escape\nwait 1s\n", "LeaveBtn CloseBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Run(c.reach);
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(FocusOrderTest, APopupTakesTheFocusAndGivesItBackAndTheMaskBlocksIt) {
    Run("wait 1s\nkey Return\nwait page LevelSelect\nwait 1.5s\nkey Return\nwait page GamePlay\nwait 2s\n"
        "key Shift+Tab\nexpect focus UIRoot/Page/GamePlayView/BottomBar/TipBtn\nkey Return\nwait 2s\n"
        "expect focus UIRoot/Popup/TipOverviewView/Panel/List/Content/TipUnit_0\n"
        "key Escape\nwait 1s\nexpect focus UIRoot/Page/GamePlayView/BottomBar/TipBtn\nkey Tab\nkey Tab\n"
        "expect focus UIRoot/Page/GamePlayView/TopBar/BackBtn\n");
    // While a jump plays out the mask stops presses: the page's controls leave the order and
    // Enter presses nothing, and they come back with the mask gone.
    auto* page = dynamic_cast<GamePlayView*>(UIManager::Instance()->PageView(UIPage::GamePlay));
    ASSERT_NE(page, nullptr);
    page->Mask.Get()->SetActive(true);
    Run("key Return\nwait 1s\nexpect page GamePlay\nexpect no popup GameOver\n");
    EXPECT_EQ(Order(), "");
    page->Mask.Get()->SetActive(false);
    EXPECT_EQ(Order(), "BackBtn SettingBtn TipBtn");
}

TEST_F(FocusOrderTest, ListenersHearTheFocusedControlsWordsAndState) {
    std::vector<FocusInfo> heard;
    focus->FocusChangedHook.Add([&](const FocusInfo& info) { heard.push_back(info); });
    Run("wait 1s\nkey Tab\nkey Down\nkey Return\nwait page Setting\nwait 1.5s\nkey Down\nkey Down\nkey Right\n");
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(heard[0].label, "Play"); // the ring comes back on the main menu
    EXPECT_EQ(heard[0].kind, FocusInfo::Kind::Button);
    EXPECT_FALSE(heard[0].on.has_value());
    const FocusInfo& music = heard[heard.size() - 4];
    EXPECT_EQ(music.kind, FocusInfo::Kind::Switch);
    EXPECT_EQ(music.label, "Music");
    EXPECT_EQ(music.stateText, "On");
    EXPECT_EQ(music.on, std::optional<bool>(true));
    // The announcer says each of them as it takes the focus.
    const auto saidWith = [&](std::initializer_list<const char*> words) {
        for (const std::string& line : sink->said) {
            bool all = true;
            for (const char* w : words) all = all && line.find(w) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(saidWith({"Music", "On"}));
    EXPECT_TRUE(saidWith({"Story text", "Play only"}));
    const FocusInfo& playOnly = heard.back();
    EXPECT_EQ(playOnly.kind, FocusInfo::Kind::Choice);
    EXPECT_EQ(playOnly.group, "Story text");
    EXPECT_EQ(playOnly.on, std::optional<bool>(true)); // a new player plays without the story
    // A switch and a row of choices built like the others read the same way.
    engine::GameObject& settings = UIManager::Instance()->PageView(UIPage::Setting)->gameObject();
    const FocusInfo motion = FocusNavigator::Describe(settings.Find("MotionRow/MotionBtn"));
    EXPECT_EQ(motion.kind, FocusInfo::Kind::Switch);
    EXPECT_EQ(motion.label, "Reduced motion");
    EXPECT_EQ(motion.stateText, "Off");
    EXPECT_EQ(motion.on, std::optional<bool>(false));
    const FocusInfo size = FocusNavigator::Describe(settings.Find("TextSizeRow/Size_150"));
    EXPECT_EQ(size.kind, FocusInfo::Kind::Choice);
    EXPECT_EQ(size.label, "150%");
    EXPECT_EQ(size.group, "Text size");
    EXPECT_EQ(size.on, std::optional<bool>(false));
}

} // namespace
