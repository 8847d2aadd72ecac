// The UI manager on small views that log their calls: page switches with and without fog, back
// navigation and its hook, popup records, animated and immediate closing, the watch-board mode.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Button.h"
#include "engine/render/ViewGroup.h"
#include "ui/FogFlowTop.h"
#include "ui/UIManager.h"
#include "ui/WatchChess.h"

namespace {

// Drives UIManager with a small object tree whose views write their calls to one shared log. SetUp
// builds the tree and fills the manager's lists with templates but does not initialize it, so a
// test can alter the lists first; Init then makes the views and clears the log. Tests open and
// close pages and popups, run frames when a clip has to end, and compare the log, the page state
// and the objects' active flags. Some tests rebuild the tree for each case by calling TearDown and
// SetUp themselves.
constexpr float kClip = 0.2f; // length of every test clip

using Log = std::vector<std::string>;

// Logs "<name>.Open", "<name>.Close" and "<name>.CloseByAnim" into the fixture's log.
class LoggingView : public UIBase {
public:
    // Shared with the fixture and all other views, so the log also shows the order of calls
    // between views.
    std::shared_ptr<Log> log;
    std::string name;
    bool noAnim = false;
    // When true, a page switch calls Close on this view directly instead of CloseByAnim.
    bool disableDefaultAnim() const override { return noAnim; }
    void Open() override {
        // Logged before the base call, so anything the base call sets off appears after this
        // entry.
        log->push_back(name + ".Open");
        UIBase::Open();
    }
    void Close() override {
        log->push_back(name + ".Close");
        UIBase::Close();
    }
    void CloseByAnim() override {
        // The matching Close entry comes later, from the event at the end of the close clip.
        log->push_back(name + ".CloseByAnim");
        UIBase::CloseByAnim();
    }
};
// Adds nothing but a distinct type, so a lookup by class can be seen to reject a plain
// LoggingView.
class OtherView : public LoggingView {};

// Filled by position in the lists below, so the order of the fields matters. A page of None makes
// Template build a popup.
struct ViewSpec {
    std::string name;
    UIPage page = UIPage::None;
    UIPopup popup = UIPopup::GameOver;
    bool noAnim = false;
    bool other = false; // an OtherView
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("UIRoot");
        page = engine::GameObject::Create("Page", root);
        pageGroup = page->AddComponent<engine::ViewGroup>();
        popup = engine::GameObject::Create("Popup", root);
        popupGroup = popup->AddComponent<engine::ViewGroup>();
        watch = engine::GameObject::Create("WatchChessBtn", root);
        watch->AddComponent<WatchChess>();
        fog = engine::GameObject::Create("Fog", root);
        fog->SetActive(false);
        auto* fogPlayer = fog->AddComponent<engine::AnimationPlayer>();
        engine::AnimationClip flow("flow", kClip);
        // The end event is what deactivates the fog object; without it the fog would stay active
        // after its clip.
        flow.AtEnd("HideSelf");
        fogPlayer->AddClip(flow);
        fogPlayer->MapTrigger("flow", "flow");
        auto* fogFlow = fog->AddComponent<FogFlowTop>();
        fogFlow->Anim_Component = fogPlayer;
        start = engine::GameObject::Create("GameStartUI", root);

        // The manager is wired here but not initialized, because several tests change its lists
        // first.
        ui = root->AddComponent<UIManager>();
        ui->Page = &page->GetTransform();
        ui->Popup = &popup->GetTransform();
        ui->FogFlow = fogFlow;
        ui->WatchChessBtn = watch;
        ui->GameStartUI = start;
        // Positions matter: tests replace index 1 (Play), remove the last entry (Setting) and
        // expect an added entry to be index 4.
        for (const ViewSpec& entry : {ViewSpec{"Main", UIPage::MainMenu}, ViewSpec{"Play", UIPage::GamePlay},
                                     ViewSpec{"Levels", UIPage::LevelSelect}, ViewSpec{"Setting", UIPage::Setting}})
            ui->UIPageList.push_back(Template(entry));
        for (const ViewSpec& entry :
             {ViewSpec{"GameOver", UIPage::None, UIPopup::GameOver},
              ViewSpec{"StartWord", UIPage::None, UIPopup::StartWord, true},
              ViewSpec{"Random", UIPage::None, UIPopup::RandomWords, true, true},
              ViewSpec{"Tips", UIPage::None, UIPopup::TipOverview}})
            ui->UIPopupList.push_back(Template(entry));
    }
    // A frame runs after the destroy request, before a test that rebuilds the fixture creates the
    // next tree.
    void TearDown() override { engine::Object::Destroy(root); eng.Step(); }

    // A view tree: the view on its top object (also its Root), with "open" and "close" clips;
    // the "close" clip ends by calling Close. A button "Btn" inside.
    engine::Template Template(ViewSpec entry) {
        // The spec is captured by value because the template runs later, during Initialize, when
        // the loop variable it came from is gone.
        return [this, entry](engine::GameObject* parent) {
            engine::GameObject* top = engine::GameObject::Create(entry.name, parent);
            // Inactive from the start, so a view shows only once it has been opened.
            top->SetActive(false);
            auto* player = top->AddComponent<engine::AnimationPlayer>();
            engine::AnimationClip open("open", kClip);
            engine::AnimationClip close("close", kClip);
            close.AtEnd("Close");
            player->AddClip(open);
            player->AddClip(close);
            player->MapTrigger("open", "open");
            player->MapTrigger("close", "close");
            LoggingView* view = entry.other ? top->AddComponent<OtherView>() : top->AddComponent<LoggingView>();
            view->log = log;
            view->name = entry.name;
            view->noAnim = entry.noAnim;
            view->Root = top;
            view->PageType = entry.page;
            view->PopupType = entry.popup;
            view->Type = entry.page == UIPage::None ? UIType::Popup : UIType::Page;
            auto* button = engine::GameObject::Create("Btn", top)->AddComponent<engine::Button>();
            button->onClick.AddListener([this, entry] { log->push_back(entry.name + ".Btn"); });
            return top;
        };
    }
    // Initialize opens the main menu and logs Main.Open; clearing that leaves only the entries a
    // test causes itself.
    void Init() {
        ui->Initialize();
        log->clear();
    }
    // Looks a view up by its path below the root, for example Popup/Tips. The result is null if no
    // such object was made.
    engine::GameObject* View(const char* parentName, const char* name) {
        return root->Find(std::string(parentName) + "/" + name);
    }
    engine::GameObject* PageObject(const char* name) { return View("Page", name); }
    engine::GameObject* PopupObject(const char* name) { return View("Popup", name); }
    // Lets every clip that is playing reach its end.
    void FinishClips() { eng.RunFrames(static_cast<int>(kClip * 60) + 2); }
    // The active flag is checked too, since the fog object is deactivated when its clip ends.
    bool FogPlaying() {
        auto* player = fog->GetComponent<engine::AnimationPlayer>();
        return fog->ActiveSelf() && player->IsPlaying() && player->CurrentClip() == "flow";
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Engine eng;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    engine::GameObject* root = nullptr;
    engine::GameObject* page = nullptr;
    engine::GameObject* popup = nullptr;
    engine::GameObject* watch = nullptr;
    engine::GameObject* fog = nullptr;
    engine::GameObject* start = nullptr;
    engine::ViewGroup* pageGroup = nullptr;
    engine::ViewGroup* popupGroup = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, InitializeMakesEveryViewHiddenUnderItsGroupAndOpensTheMainMenu) {
    ui->Initialize();
    // Comparing the whole log also shows that no other view was opened or closed on the way.
    EXPECT_EQ(*log, (Log{"Main.Open"}));
    EXPECT_EQ(ui->CurrentPage(), UIPage::MainMenu);
    EXPECT_EQ(ui->BeforePage(), UIPage::None);
    EXPECT_TRUE(PageObject("Main")->ActiveSelf());
    for (const char* name : {"Play", "Levels", "Setting"}) EXPECT_FALSE(PageObject(name)->ActiveSelf()) << name;
    for (const char* name : {"GameOver", "StartWord", "Random", "Tips"}) {
        ASSERT_NE(PopupObject(name), nullptr) << name;
        EXPECT_FALSE(PopupObject(name)->ActiveSelf()) << name;
    }
    EXPECT_EQ(ui->PageView(UIPage::Setting), PageObject("Setting")->GetComponent<UIBase>());
    // No template of this kind is in the list, so the lookup yields null instead of throwing.
    EXPECT_EQ(ui->PopupView(UIPopup::Studio), nullptr);
    EXPECT_FALSE(FogPlaying());
    EXPECT_FALSE(watch->ActiveSelf()) << "the watch-board button starts hidden";
    // Initializing is a one-time step: a second call throws.
    EXPECT_THROW(ui->Initialize(), std::logic_error);
}

TEST_F(UIManagerTest, BadListsAreRefusedNamingTheListAndIndex) {
    struct Case {
        const char* what;
        // Reads the fixture's ui member when called, so it changes the manager of the rebuilt tree
        // and not the one that was torn down.
        std::function<void()> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"no view", [this] { ui->UIPopupList.push_back([](engine::GameObject* p) { return engine::GameObject::Create("Bare", p); }); },
         "UIPopupList[4] (\"Bare\") has no UIBase"},
        {"repeated page", [this] { ui->UIPageList.push_back(Template({"Again", UIPage::Setting})); },
         "UIPageList[4] (\"Again\") repeats page kind 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh lists; otherwise the bare popup added by the first case
        // would still be there when the second one runs.
        TearDown();
        SetUp();
        c.spoil();
        try {
            ui->Initialize();
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(UIManagerTest, OpeningTheCurrentPageDoesNothing) {
    Init();
    // Leaves the main menu as the page before. If reopening the current page were treated as a
    // switch, the page before would become level select.
    ui->OpenUIPage(UIPage::LevelSelect);
    log->clear();
    for (bool fogged : {false, true}) {
        if (fogged)
            ui->OpenUIPage_WithFog(UIPage::LevelSelect);
        else
            ui->OpenUIPage(UIPage::LevelSelect);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(log->empty()) << log->front();
        EXPECT_FALSE(FogPlaying());
        EXPECT_EQ(ui->BeforePage(), UIPage::MainMenu);
        EXPECT_EQ(ui->CurrentPage(), UIPage::LevelSelect);
    }
}

TEST_F(UIManagerTest, PageSwitchClosesTheOldPageRecordsItAndOpensTheNewOneAfterItsBeforeAction) {
    Init();
    ui->OpenUIPage(UIPage::GamePlay, [this](UIBase& view) {
        // The cast holds because Template gives every view a LoggingView or a class derived from
        // it.
        log->push_back("before " + static_cast<LoggingView&>(view).name);
    });
    // Main.Close is absent because no frame has run yet, so the close clip has not reached its end
    // event.
    EXPECT_EQ(*log, (Log{"Main.CloseByAnim", "before Play", "Play.Open"}));
    EXPECT_EQ(ui->CurrentPage(), UIPage::GamePlay);
    EXPECT_EQ(ui->BeforePage(), UIPage::MainMenu);
    EXPECT_FALSE(FogPlaying());
}

TEST_F(UIManagerTest, BackNavigationFollowsThePageBeforeWithFogAndResumesOnlyOnGameplay) {
    struct Case {
        const char* path;
        std::vector<UIPage> pages; // opened in turn from the main menu, the last being settings
        UIPage back;
        bool resumes;
    };
    const Case cases[] = {
        {"main menu, settings", {UIPage::Setting}, UIPage::MainMenu, false},
        {"gameplay, settings", {UIPage::GamePlay, UIPage::Setting}, UIPage::GamePlay, true},
        {"level select, main menu, settings", {UIPage::LevelSelect, UIPage::MainMenu, UIPage::Setting}, UIPage::MainMenu, false},
        {"level select, settings", {UIPage::LevelSelect, UIPage::Setting}, UIPage::LevelSelect, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        Log hooks;
        // The callbacks refer to the local log of this round, so they must run only within it; the
        // tree is rebuilt before the next round.
        ui->BackToGamePlayHook.Add([&] { hooks.push_back("resume play"); });
        ui->BackToGamePlayHook.Add([&] { hooks.push_back("reopen random words"); });
        Init();
        // Only one step is remembered. For level select, main menu, settings the page before
        // becomes main menu, then level select, then main menu, so going back leads to the main
        // menu.
        for (UIPage p : c.pages) ui->OpenUIPage(p);
        // Clips still running from the switches end here, so the fog seen afterwards comes from
        // going back.
        FinishClips();
        ASSERT_FALSE(FogPlaying());
        ui->BackUIPage();
        EXPECT_EQ(ui->CurrentPage(), c.back);
        // Going back is itself a switch, so the page just left becomes the page before.
        EXPECT_EQ(ui->BeforePage(), UIPage::Setting);
        EXPECT_TRUE(FogPlaying());
        // On a return to gameplay both callbacks run, in the order they were added; on other pages
        // neither does.
        EXPECT_EQ(hooks, c.resumes ? (Log{"resume play", "reopen random words"}) : Log{});
        FinishClips();
        EXPECT_FALSE(fog->ActiveSelf()) << "the fog hides itself at the end of its clip";
        EXPECT_FALSE(PageObject("Setting")->ActiveSelf());
    }
}

TEST_F(UIManagerTest, ImmediateViewsHideAtOnceOthersWhenTheirCloseClipEnds) {
    // The start-word view is immediate; as a page it shows the difference directly.
    ui->UIPageList[1] = Template({"Play", UIPage::GamePlay, UIPopup::GameOver, true});
    // Must follow the replacement above, because Initialize is what turns the templates into
    // views.
    Init();
    ui->OpenUIPage(UIPage::GamePlay);
    FinishClips();
    log->clear();
    ui->OpenUIPage(UIPage::LevelSelect);
    // Only the first entry matters here, since the opening of the new page is logged after it.
    EXPECT_EQ(log->front(), "Play.Close");
    // No frame has run since the switch, so the page was hidden within the call itself.
    EXPECT_FALSE(PageObject("Play")->ActiveSelf());

    FinishClips();
    log->clear();
    ui->OpenUIPage(UIPage::MainMenu);
    EXPECT_EQ(log->front(), "Levels.CloseByAnim");
    EXPECT_EQ(PageObject("Levels")->GetComponent<engine::AnimationPlayer>()->CurrentClip(), "close");
    // At 60 frames a second the clip lasts 0.2 * 60 = 12 frames. Running 10 stops two short of the
    // end, so the page must still be active.
    eng.RunFrames(static_cast<int>(kClip * 60) - 2);
    EXPECT_TRUE(PageObject("Levels")->ActiveSelf()) << "still closing";
    EXPECT_FALSE(engine::ViewGroup::BlocksRaycastsAt(*PageObject("Levels"))) << "a closing page takes no presses";
    FinishClips();
    EXPECT_FALSE(PageObject("Levels")->ActiveSelf());
    // The end event of the clip calls Close, which makes it the last entry.
    EXPECT_EQ(log->back(), "Levels.Close");
    ui->OpenUIPage(UIPage::LevelSelect);
    EXPECT_TRUE(engine::ViewGroup::BlocksRaycastsAt(*PageObject("Levels"))) << "opening again gives them back";
}

TEST_F(UIManagerTest, UnregisteredKindsCloseTheOldPageAndChangeNothingElse) {
    ui->UIPageList.pop_back(); // no settings page
    Init();
    ui->OpenUIPage_WithFog(UIPage::Setting);
    EXPECT_EQ(*log, (Log{"Main.CloseByAnim"}));
    // The fog starts even though there is no page to open.
    EXPECT_TRUE(FogPlaying());
    EXPECT_EQ(ui->CurrentPage(), UIPage::MainMenu);
    // The old page is recorded as the page before although the current page stays the same; right
    // after Init this was None.
    EXPECT_EQ(ui->BeforePage(), UIPage::MainMenu);
    log->clear();
    // With no view to pass to it, the before action is not called, so the log stays empty.
    ui->OpenUIPopup(UIPopup::Studio, [this](UIBase&) { log->push_back("before"); });
    ui->OpenUIPopup(UIPopup::Studio);
    ui->CloseUIPopup(UIPopup::Studio);
    ui->CloseUIPopup_ByAnim(UIPopup::Studio);
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(ui->IsPopupRecorded(UIPopup::Studio));
}

TEST_F(UIManagerTest, CloseAllClosesTheRecordedPopupsAndLeavesTheUnrecordedOneOpen) {
    Init();
    // The empty second argument matters: it selects the call that records the popup, even without
    // a before action. The call with the kind alone, used next for the tips, opens without
    // recording.
    for (UIPopup p : {UIPopup::GameOver, UIPopup::StartWord, UIPopup::RandomWords}) ui->OpenUIPopup(p, {});
    ui->OpenUIPopup(UIPopup::TipOverview);
    EXPECT_FALSE(ui->IsPopupRecorded(UIPopup::TipOverview));
    log->clear();
    ui->CloseAllUIPopup();
    // Sorted because the test does not depend on the order in which the popups are closed.
    std::sort(log->begin(), log->end());
    // Closing all uses Close directly, even for GameOver, whose spec leaves the close animation
    // enabled.
    EXPECT_EQ(*log, (Log{"GameOver.Close", "Random.Close", "StartWord.Close"}));
    for (const char* name : {"GameOver", "StartWord", "Random"}) EXPECT_FALSE(PopupObject(name)->ActiveSelf()) << name;
    EXPECT_TRUE(PopupObject("Tips")->ActiveSelf());
    for (UIPopup p : {UIPopup::GameOver, UIPopup::StartWord, UIPopup::RandomWords})
        EXPECT_FALSE(ui->IsPopupRecorded(p));
}

TEST_F(UIManagerTest, GetPopupViewFindsOnlyRecordedPopupsOfTheAskedClass) {
    Init();
    ui->OpenUIPopup(UIPopup::RandomWords, {});
    ui->OpenUIPopup(UIPopup::TipOverview);
    auto* random = PopupObject("Random")->GetComponent<OtherView>();
    EXPECT_EQ(ui->GetPopupView<OtherView>(UIPopup::RandomWords), random);
    // A base class of the view's type matches as well, so the same object comes back.
    EXPECT_EQ(ui->GetPopupView<UIBase>(UIPopup::RandomWords), random);
    EXPECT_EQ(ui->GetPopupView<FogFlowTop>(UIPopup::RandomWords), nullptr) << "another class";
    EXPECT_EQ(ui->GetPopupView<LoggingView>(UIPopup::TipOverview), nullptr) << "open but not recorded";
    ui->OpenUIPopup(UIPopup::GameOver, {});
    EXPECT_EQ(ui->GetPopupView<OtherView>(UIPopup::GameOver), nullptr) << "a LoggingView only";
    ui->CloseUIPopup(UIPopup::RandomWords);
    EXPECT_EQ(ui->GetPopupView<OtherView>(UIPopup::RandomWords), nullptr);
    // Opened again so that the animated close can be checked for dropping the record too.
    ui->OpenUIPopup(UIPopup::RandomWords, {});
    // The record is gone as soon as the call returns; no frame runs before the lookup.
    ui->CloseUIPopup_ByAnim(UIPopup::RandomWords);
    EXPECT_EQ(ui->GetPopupView<OtherView>(UIPopup::RandomWords), nullptr);
}

TEST_F(UIManagerTest, ARecordedPopupOpenedAgainReopensWithOneRecord) {
    Init();
    ui->OpenUIPopup(UIPopup::GameOver, {});
    ASSERT_NO_THROW(ui->OpenUIPopup(UIPopup::GameOver, [this](UIBase&) { log->push_back("before"); }));
    // The second opening runs its before action and Open again, with no close in between.
    EXPECT_EQ(*log, (Log{"GameOver.Open", "before", "GameOver.Open"}));
    EXPECT_TRUE(ui->IsPopupRecorded(UIPopup::GameOver));
    log->clear();
    ui->CloseAllUIPopup();
    // A duplicate record would show up here as a second Close entry.
    EXPECT_EQ(*log, (Log{"GameOver.Close"})) << "closed once";
    EXPECT_FALSE(ui->IsPopupRecorded(UIPopup::GameOver));
    EXPECT_EQ(ui->GetPopupView<LoggingView>(UIPopup::GameOver), nullptr);
}

TEST_F(UIManagerTest, WhileTheWatchBoardButtonIsHeldNoButtonReacts) {
    Init();
    ui->OpenUIPopup(UIPopup::GameOver, {});
    // The opening clips end first, so the buttons are tested on views at rest.
    FinishClips();
    ui->WatchChessBtn_Show();
    eng.Step();
    ASSERT_TRUE(watch->ActiveInHierarchy());
    engine::GameObject* pageBtn = PageObject("Main")->Find("Btn");
    engine::GameObject* popupBtn = PopupObject("GameOver")->Find("Btn");

    // Presses without releasing, unlike the taps below, so the watch-board button counts as held.
    eng.GetInput().QueuePressObject(watch);
    eng.Step();
    // While the hold lasts, both groups are fully transparent as well as unresponsive.
    for (engine::ViewGroup* group : {pageGroup, popupGroup}) {
        EXPECT_FALSE(group->interactable);
        EXPECT_EQ(group->alpha, 0.0f);
    }
    log->clear();
    for (engine::GameObject* button : {pageBtn, popupBtn}) {
        eng.GetInput().QueueTapObject(button);
        eng.RunFrames(2);
    }
    EXPECT_TRUE(log->empty()) << log->front();
    for (engine::GameObject* button : {pageBtn, popupBtn})
        EXPECT_FALSE(button->GetComponent<engine::Button>()->IsInteractable());

    // One pointer is tracked: the taps above took it, so the hold is taken up again to let go.
    eng.GetInput().QueueTapObject(watch);
    // The release at the end of this tap is what restores both groups.
    eng.RunFrames(2);
    for (engine::ViewGroup* group : {pageGroup, popupGroup}) {
        EXPECT_TRUE(group->interactable);
        EXPECT_EQ(group->alpha, 1.0f);
    }
    for (engine::GameObject* button : {pageBtn, popupBtn}) {
        eng.GetInput().QueueTapObject(button);
        eng.RunFrames(2);
    }
    // The log has not been cleared since before the taps made during the hold, so exactly two
    // entries prove that those were dropped and not delivered late.
    EXPECT_EQ(*log, (Log{"Main.Btn", "GameOver.Btn"}));

    ui->WatchChessBtn_Hide();
    EXPECT_FALSE(watch->ActiveSelf());
}

TEST_F(UIManagerTest, StartOverlayHidesOnceAndMainMenuStartOpensTheMainMenu) {
    Init();
    // Moves off the main menu first, since opening the page that is already current would do
    // nothing.
    ui->OpenUIPage(UIPage::Setting);
    ui->MainMenuStart();
    EXPECT_EQ(ui->CurrentPage(), UIPage::MainMenu);
    EXPECT_EQ(ui->BeforePage(), UIPage::Setting);
    EXPECT_FALSE(FogPlaying());
    // Neither Init nor MainMenuStart hides the overlay; that takes the separate call below.
    ASSERT_TRUE(start->ActiveSelf());
    ui->HideGameStartUI();
    // A repeated call must leave the overlay hidden and not toggle it back on.
    ui->HideGameStartUI();
    EXPECT_FALSE(start->ActiveSelf());
}

} // namespace
