// The menus through their real templates: the level select's statuses, colours and pooled grid,
// the main menu's first opening and starry-sky hook, the chapter-end popup, and a chapter without
// its name text or icon.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/MenuTemplates.h"
#include "scenes/UiRootTemplate.h"
#include "scenes/ViewTemplates.h"
#include "ui/ChapterItem.h"
#include "ui/ChapterPopupView.h"
#include "ui/LevelItem.h"
#include "ui/LevelSelectView.h"
#include "ui/MainMenuView.h"
#include "ui/UIManager.h"

namespace {

using Log = std::vector<std::string>;
using Status = ChapterItem::ItemStatus;
// The clip length in seconds becomes frames at 60 a second. The cast drops any fraction, and the
// two extra frames make up for that and carry the run past the clip's end. A length of 0.25 s
// would give 15 + 2 = 17.
constexpr int kOpenFrames = static_cast<int>(ViewTemplates::kOpenLength * 60) + 2;

// Builds the whole UI root over a fresh save for each test. The save system is a singleton, so it
// is reset on both sides of a test. Tests prepare progress first where they need it, then call
// Initialize on the manager, then wire the level select, whose hooks write to the shared log so
// that both the calls and their order can be compared.
class MenuTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        auto& save = Tovrin::Core::GameSaveSystem::Instance();
        save.ResetForTests();
        save.CreateNewGameData();
        root = UiRootTemplate::Build();
        ui = UIManager::Instance();
    }
    void TearDown() override {
        engine::Object::Destroy(root);
        // Destruction is completed by a frame, so this step lets the UI go before the save is
        // reset.
        eng.Step();
        Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
    }
    // Gives a reference into the live save, not a copy, so what a test unlocks here is what the
    // views read.
    static Tovrin::Core::PlayerGlobalData& Progress() {
        return Tovrin::Core::GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
    }
    // Five chapters of 12 levels, but the third has 8 and the fourth 20.
    LevelSelectView* WireLevelSelect() {
        auto* view = static_cast<LevelSelectView*>(ui->PageView(UIPage::LevelSelect));
        view->ReadChapterList = [] {
            std::vector<ChapterInfo> list;
            for (int c = 0; c < 5; ++c)
                list.push_back({"chapter" + std::to_string(c + 1) + "_name",
                                c == 2   ? 8
                                : c == 3 ? 20
                                         : 12,
                                "sprites/chapters/chapter" + std::to_string(c + 1) + ".svg"});
            return list;
        };
        // Reading and writing share one field, so the view reads back the chapter that a press has
        // just set. Only writes are logged; a read leaves the log empty.
        view->GetCurrentChapterIndex = [this] { return current; };
        view->SetCurrentChapterIndex = [this](int c) {
            current = c;
            log.push_back("current " + std::to_string(c));
        };
        view->ReadyPlayLevelByIndex = [this](int l) { log.push_back("play " + std::to_string(l)); };
        view->ReleasePlayContent = [this] { log.push_back("release"); };
        // The entries are built from ReadChapterList, so the hooks have to be set before this
        // call.
        view->CreateChapterItems();
        return view;
    }
    // The fatal assertions leave only this helper, not the calling test, which goes on after a
    // failed press. The target must be active in the hierarchy, but it may be locked.
    void Press(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->ActiveInHierarchy()) << target->Path();
        eng.GetInput().QueueTapObject(target);
        eng.RunFrames(2);
    }
    // Indices count from 0 and object names from 1: Chapter(0) finds Chapter_1.
    engine::GameObject* Chapter(int c) {
        return root->Find("Page/LevelSelectView/ChapterItemParent/Chapter_" + std::to_string(c + 1));
    }
    engine::GameObject* Level(int l) {
        return root->Find("Page/LevelSelectView/ChapterItemParent/LevelContent/Level_" + std::to_string(l + 1));
    }
    static std::vector<Status> Statuses(const LevelSelectView& view) {
        std::vector<Status> out;
        for (const auto& item : view.ChapterItems()) out.push_back(item->Status());
        return out;
    }
    // The shown levels' statuses as a string, "u" unlocked and "l" locked.
    static std::string Levels(const LevelSelectView& view) {
        std::string out;
        // Every status other than locked becomes "u".
        for (const auto& item : view.LevelItems()) out += item->Status() == LevelItem::ItemStatus::locked ? 'l' : 'u';
        return out;
    }

    engine::Engine eng;
    engine::GameObject* root = nullptr;
    UIManager* ui = nullptr;
    int current = 0;
    Log log;
};

TEST_F(MenuTemplatesTest, ChaptersUpToTheUnlockedIndexOpenAndTheRestShowLockedByLookAndColour) {
    // Unlocking index 2 opens the chapters before it as well: the statuses below show 0 to 2 open
    // and 3 and 4 locked.
    Progress().UnLockChapter(2);
    Progress().UnLockLevel(1, 4);
    current = 1;
    ui->Initialize();
    LevelSelectView* view = WireLevelSelect();
    ui->OpenUIPage(UIPage::LevelSelect);
    eng.RunFrames(kOpenFrames);

    EXPECT_EQ(Statuses(*view), (std::vector<Status>{Status::unlocked, Status::selected, Status::unlocked,
                                                    Status::locked, Status::locked}));
    for (const auto& ref : view->ChapterItems()) {
        const ChapterItem& item = *ref;
        SCOPED_TRACE(item.ChapterIndex());
        const bool locked = item.Status() == Status::locked;
        EXPECT_EQ(item.lockObj->ActiveSelf(), locked);
        EXPECT_EQ(item.selectedObj->ActiveSelf(), item.Status() == Status::selected);
        EXPECT_EQ(item.unlockObj->ActiveSelf(), item.Status() == Status::unlocked);
        // Locking fades and does not darken: the name's alpha drops to 128/255, about 0.5, while
        // red stays at 1. The icon fades further, to 0.2.
        EXPECT_FLOAT_EQ(item.chapterNameText->color.a, locked ? 128.0f / 255.0f : 1.0f);
        EXPECT_FLOAT_EQ(item.chapterNameText->color.r, 1.0f);
        EXPECT_FLOAT_EQ(item.icon->color.a, locked ? 0.2f : 1.0f);
        EXPECT_EQ(item.chapterNameText->bold, item.Status() == Status::selected);
    }
    // Chapter 1 is open up to level index 4: entries 1 to 5 playable, 6 to 12 locked.
    EXPECT_EQ(Levels(*view), "uuuuulllllll");
    // The end of the open clip has logged a release by now, which would spoil the comparison
    // below.
    log.clear();
    Press(Level(5));
    Press(Level(4));
    EXPECT_EQ(log, (Log{"play 4"})) << "a locked level does nothing";

    // After every chapter is unlocked (the settings' unlock-all), the next open shows it.
    for (int c = 0; c < 5; ++c) {
        Progress().UnLockChapter(c);
        // Index 19 is the last level of the longest chapter, which has 20, so one value covers
        // them all. For a chapter of 12 it lies past the end, and the grid still shows just 12
        // entries.
        Progress().UnLockLevel(c, 19);
    }
    ui->OpenUIPage(UIPage::MainMenu);
    ui->OpenUIPage(UIPage::LevelSelect);
    // No frame has run since the page was reopened, so opening it must refresh the statuses by
    // itself.
    EXPECT_EQ(Statuses(*view), (std::vector<Status>{Status::unlocked, Status::selected, Status::unlocked,
                                                    Status::unlocked, Status::unlocked}));
    EXPECT_EQ(Levels(*view), "uuuuuuuuuuuu");
}

TEST_F(MenuTemplatesTest, PressingAChapterMovesThePooledGridBelowItAtOnce) {
    Progress().UnLockChapter(4);
    ui->Initialize();
    LevelSelectView* view = WireLevelSelect();
    ui->OpenUIPage(UIPage::LevelSelect);
    eng.RunFrames(kOpenFrames);
    engine::GameObject* content = root->Find("Page/LevelSelectView/ChapterItemParent/LevelContent");
    ASSERT_NE(content, nullptr);
    // Chapter 0 sits at index 0 and the grid directly after it.
    EXPECT_EQ(content->SiblingIndex(), 1u);
    log.clear();

    Press(Chapter(0)); // already selected: nothing
    EXPECT_TRUE(log.empty());
    struct Step {
        int chapter;
        int shown;
    };
    // The order shrinks the grid from 12 to 8, fills the whole pool with 20, shrinks it again to
    // 12, and ends on the last chapter, which has no entry below the grid.
    for (const Step step : {Step{2, 8}, Step{3, 20}, Step{0, 12}, Step{4, 12}}) {
        SCOPED_TRACE(step.chapter);
        // Taken before the press, because the hook overwrites the field.
        const int before = current;
        Press(Chapter(step.chapter));
        EXPECT_EQ(current, step.chapter) << "the current chapter changes with no level chosen";
        // Chapters 0 to c take the indices 0 to c, so the grid lands at c + 1. For chapter 2 the
        // grid is at 3 and the next chapter's entry at 4.
        EXPECT_EQ(content->SiblingIndex(), static_cast<std::size_t>(step.chapter + 1));
        EXPECT_EQ(view->ChapterItems()[static_cast<std::size_t>(before)]->Status(), Status::unlocked);
        EXPECT_EQ(view->ChapterItems()[static_cast<std::size_t>(step.chapter)]->Status(), Status::selected);
        EXPECT_EQ(view->ShownChapter(), step.chapter);
        // The pool of 20 is reused: the grid holds exactly 20 entries, the shown ones active.
        ASSERT_EQ(content->ChildCount(), static_cast<std::size_t>(LevelSelectView::kLevelPoolSize));
        int active = 0;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) active += content->Child(i)->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, step.shown);
        EXPECT_EQ(static_cast<int>(view->LevelItems().size()), step.shown);
        EXPECT_NE(Level(step.shown - 1), nullptr);
        // Find also returns inactive objects, as the check of the hidden start-up overlay relies
        // on. Spare pool entries must therefore not keep a level's name: after 20 levels and then
        // 12, Level_13 may no longer be found.
        EXPECT_EQ(Level(step.shown), nullptr);
        // The chapter entry below the grid follows it.
        if (step.chapter < 4) {
            EXPECT_EQ(Chapter(step.chapter + 1)->SiblingIndex(), static_cast<std::size_t>(step.chapter + 2));
        }
    }
    EXPECT_EQ(Levels(*view), "ulllllllllll") << "a newly unlocked chapter has level 1 open";
}

TEST_F(MenuTemplatesTest, ALockedChapterIgnoresPresses) {
    ui->Initialize();
    LevelSelectView* view = WireLevelSelect();
    ui->OpenUIPage(UIPage::LevelSelect);
    eng.RunFrames(kOpenFrames);
    log.clear();
    // A new save has only chapter 0 open. The locked entry is still active, so the tap reaches it
    // and it is the lock that has to stop it.
    Press(Chapter(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(view->ShownChapter(), 0);
    EXPECT_EQ(view->ChapterItems()[1]->Status(), Status::locked);
}

TEST_F(MenuTemplatesTest, TheLevelSelectReleasesChaptersAndScenesWhenItsOpenClipEnds) {
    ui->Initialize();
    WireLevelSelect();
    for (const bool withFog : {false, true}) {
        SCOPED_TRACE(withFog);
        log.clear();
        ui->OpenUIPage(UIPage::MainMenu);
        eng.RunFrames(kOpenFrames);
        withFog ? ui->OpenUIPage_WithFog(UIPage::LevelSelect) : ui->OpenUIPage(UIPage::LevelSelect);
        eng.RunFrames(2);
        EXPECT_TRUE(log.empty()) << "not before the clip ends";
        // The fog route takes longer by an amount not fixed here, so this waits for the first
        // release. A timeout is not checked at this point; it shows below as an empty log.
        eng.RunUntil([this] { return !log.empty(); }, 600);
        // A further clip length gives a second, unwanted release the time to appear.
        eng.RunFrames(kOpenFrames);
        EXPECT_EQ(log, (Log{"release"}));
    }
}

TEST_F(MenuTemplatesTest, TheMainMenuPlaysItsFirstOpeningOnceThenTheUsualOne) {
    ui->Initialize(); // opens the main menu the first time
    auto* menu = static_cast<MainMenuView*>(ui->PageView(UIPage::MainMenu));
    auto* player = menu->Root->GetComponent<engine::AnimationPlayer>();
    EXPECT_EQ(player->CurrentClip(), MainMenuView::anim_opengamestart);
    // The flag is cleared by the opening itself, before any frame has run.
    EXPECT_FALSE(menu->isFirstOpen);
    eng.RunFrames(60);
    EXPECT_FALSE(root->Find("GameStartUI")->ActiveSelf()) << "its cue hid the start-up overlay";
    ui->OpenUIPage(UIPage::LevelSelect);
    ui->OpenUIPage(UIPage::MainMenu);
    EXPECT_EQ(player->CurrentClip(), UIBase::anim_open);
}

TEST_F(MenuTemplatesTest, TheStarrySkyIsAskedForEveryTenthOfASecondUntilTheEffectsExist) {
    ui->Initialize();
    auto* menu = static_cast<MainMenuView*>(ui->PageView(UIPage::MainMenu));
    bool exists = false;
    int asked = 0, shown = 0, hidden = 0;
    menu->StarrySkyReady = [&] {
        ++asked;
        return exists;
    };
    menu->OnStarrySkyShow = [&] { ++shown; };
    menu->OnStarrySkyHide = [&] { ++hidden; };
    eng.RunFrames(60); // the first opening has ended: the effects are missing
    EXPECT_EQ(shown, 0);
    const int askedBefore = asked;
    eng.RunFrames(60);
    // One try every 0.1 s, rounded up to whole 1/60 s frames.
    EXPECT_GE(asked - askedBefore, 8);
    EXPECT_LE(asked - askedBefore, 10);
    exists = true;
    // Seven frames is the longest gap between two tries, so one of them must see the change.
    eng.RunFrames(7); // within 0.1 s of coming into existence
    EXPECT_EQ(shown, 1);
    const int askedAfter = asked;
    eng.RunFrames(30);
    EXPECT_EQ(asked, askedAfter) << "the routine ended";
    EXPECT_EQ(shown, 1);

    // Leaving the page hides it; an effects component already there is used at once.
    ui->OpenUIPage_WithFog(UIPage::LevelSelect);
    eng.RunFrames(90);
    EXPECT_EQ(hidden, 1);
    // The effects still exist, so this opening shows them again and brings the count to two.
    ui->OpenUIPage(UIPage::MainMenu);
    eng.RunFrames(kOpenFrames);
    EXPECT_EQ(shown, 2);
}

TEST_F(MenuTemplatesTest, TheChapterEndPopupMovesToTheNextChapterAndBackToTheLevelSelect) {
    ui->Initialize();
    WireLevelSelect();
    struct Case {
        int current;
        int expected;
    };
    // There are five chapters, so 1 leads on to 2, while 4 is the last index and stays at 4.
    for (const Case c : {Case{1, 2}, Case{4, 4}}) {
        SCOPED_TRACE(c.current);
        engine::GameObject* object = MenuTemplates::ChapterPopup(ui->Popup ? &ui->Popup->Owner() : root);
        auto* popup = object->GetComponent<ChapterPopupView>();
        popup->OnCreate();
        popup->Chapter = {"chapter2_name", 12, "sprites/chapters/chapter2.svg"};
        Log calls;
        popup->ReadChapterCount = [] { return 5; };
        popup->GetCurrentChapterIndex = [&] { return c.current; };
        popup->SetCurrentLevel = [&](int chapter, int level) {
            calls.push_back("level " + std::to_string(chapter) + "-" + std::to_string(level));
        };
        popup->StopGame = [&] { calls.push_back("stop"); };
        // Starting from the play page makes the level select seen at the end the button's doing.
        ui->OpenUIPage(UIPage::GamePlay);
        popup->Open();
        // Opening the popup already moves progress to the target chapter's first level, before any
        // frame and before the button is pressed.
        EXPECT_EQ(calls, (Log{"level " + std::to_string(c.expected) + "-0"}));
        eng.RunFrames(static_cast<int>(MenuTemplates::kChapterPopupLength * 60) + 2);
        EXPECT_EQ(calls.size(), 1u) << "it stays until the player goes on";
        EXPECT_TRUE(object->ActiveSelf());
        engine::GameObject* next = object->Find("Panel")->Find("NextBtn");
        ASSERT_NE(next, nullptr);
        next->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(calls.back(), "stop");
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(ui->CurrentPage(), UIPage::LevelSelect);
        engine::Object::Destroy(object);
        // The popup's hooks hold references to this round's case and call list, so it has to be
        // gone before they leave scope.
        eng.Step();
    }
}

// An author's chapter whose name text and icon are not there yet shows its key and the placeholder
// icon, on the level select and on its chapter-end card, where the shipped chapters are unchanged.
TEST_F(MenuTemplatesTest, AChapterWithoutItsNameTextOrIconShowsItsKeyAndAPlaceholder) {
    auto* texts = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    auto task = texts->Initialize();
    ASSERT_TRUE(eng.RunUntil(
        [&] {
            // Gives the loading task real time between frames. At 100 microseconds each, the
            // 200000 frames allow at least 20 seconds before the test gives up.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return task.IsDone();
        },
        200000));
    ui->Initialize();
    const ChapterInfo shipped{"chapter1_name", 12, "sprites/chapters/chapter1.svg"};
    const ChapterInfo unfinished{"chapter7_name", 2, "sprites/chapters/chapter7.svg"};
    auto* view = static_cast<LevelSelectView*>(ui->PageView(UIPage::LevelSelect));
    view->ReadChapterList = [&] { return std::vector<ChapterInfo>{shipped, unfinished}; };
    view->GetCurrentChapterIndex = [] { return 0; };
    view->CreateChapterItems();
    ASSERT_EQ(view->ChapterItems().size(), 2u);
    const struct {
        // A reference into the view's own entries, valid only while they are not built again.
        const ChapterItem& item;
        std::string name;
        std::string icon;
    } expected[] = {
        {*view->ChapterItems()[0], texts->GetLocalizedString_LevelWord("chapter1_name"), shipped.ChapterIcon},
        {*view->ChapterItems()[1], "chapter7_name", ChapterInfo::kPlaceholderIcon}};
    // If the shipped name were equal to its key, the comparison below could not tell a translated
    // name from the fallback.
    EXPECT_NE(expected[0].name, "chapter1_name");
    for (const auto& e : expected) {
        SCOPED_TRACE(e.icon);
        EXPECT_EQ(e.item.chapterNameText->Text(), e.name);
        ASSERT_NE(e.item.icon->sprite, nullptr);
        EXPECT_TRUE(e.item.icon->gameObject().ActiveSelf());
        EXPECT_EQ(e.item.icon->sprite->Name(), e.icon);
    }

    engine::GameObject* object = MenuTemplates::ChapterPopup(ui->Popup ? &ui->Popup->Owner() : root);
    auto* popup = object->GetComponent<ChapterPopupView>();
    popup->OnCreate();
    // The card's data must be in place before Open, which fills in the name and the icon. This
    // test sets none of the popup's hooks.
    popup->Chapter = unfinished;
    ui->OpenUIPage(UIPage::GamePlay);
    popup->Open();
    EXPECT_EQ(popup->mChapterEndText->Text(), "chapter7_name");
    EXPECT_EQ(popup->ChapterIcon->sprite->Name(), ChapterInfo::kPlaceholderIcon);
    EXPECT_TRUE(popup->ChapterIcon->gameObject().ActiveSelf());
}

} // namespace
