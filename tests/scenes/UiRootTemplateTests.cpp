// The authored UI root with the plain views: scripted presses through the named buttons walk
// the whole page flow, the fog sounds and hides itself, every animated view's "close" clip
// ends hidden, and each view is drawn readable at the phone and the design size.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/localization/Localization.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextRaster.h"
#include "engine/render/ViewGroup.h"
#include "flow/GameOverPopupView.h"
#include "flow/RandomWordPopupView.h"
#include "flow/StartWordPopupView.h"
#include "media/AudioManager.h"
#include "media/DefaultSoundTable.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/StoryPopupTemplates.h"
#include "scenes/UiRootTemplate.h"
#include "scenes/ViewTemplates.h"
#include "ui/ButtonZoomAnim.h"
#include "ui/GamePlayView.h"
#include "ui/LevelItem.h"
#include "ui/LevelSelectView.h"
#include "ui/SettingView.h"
#include "ui/UIManager.h"
#include "ui/UISound.h"

namespace {

using Log = std::vector<std::string>;

// Builds the whole UI root over a recording audio device and drives it as a player would, with
// queued taps and stepped frames. Presses go through named paths under the root, and the views'
// callbacks write into one shared log that tests compare in order. SetUp only builds the tree:
// each test calls Initialize on the UI manager itself, and wires the level select after that where
// it needs chapters. Clip lengths in seconds are turned into frames at 60 a second.
class UiRootTemplateTest : public ::testing::Test {
protected:
    // The engine member is constructed before SetUp runs, so the objects made here already have a
    // running engine to live in. The UI manager is fetched last, after Build has made the tree.
    void SetUp() override {
        engine::Screen::Reset();
        engine::Audio::SetDevice(nullptr);
        auto* audioRoot = engine::GameObject::Create("Audio");
        auto* se = engine::GameObject::Create("SE", audioRoot)->AddComponent<engine::AudioSource>();
        auto* bgm = engine::GameObject::Create("BGM", audioRoot)->AddComponent<engine::AudioSource>();
        audio = audioRoot->AddComponent<AudioManager>();
        audio->sources = DefaultSoundTable::Rows();
        audio->SetAudioSources(se, bgm);
        audio->Initialize(true, true);
        // The routine host exists before any view opens, as after the game's start-up.
        if (Tovrin::Core::CoroutineManager::Instance().Host() == nullptr)
            Tovrin::Core::CoroutineManager::Instance().Initialize();
        root = UiRootTemplate::Build();
        ui = UIManager::Instance();
    }
    // Destroying the root takes effect during a step, so one frame runs while the engine still
    // exists. Screen size and save data are shared by the whole process and are put back so the
    // next test does not inherit them.
    void TearDown() override {
        engine::Object::Destroy(root);
        eng.Step();
        engine::Screen::Reset();
        Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
    }

    // Three chapters: the first fully open, the second with two open levels, the third locked.
    void WireLevelSelect() {
        // Callers run this after the manager's Initialize and before the level select is opened,
        // so the page finds its callbacks when it fills its list. The save is emptied first, then
        // given a new game to unlock things in.
        auto& save = Tovrin::Core::GameSaveSystem::Instance();
        save.ResetForTests();
        save.CreateNewGameData();
        auto& progress = save.UserSlotData().PlayerGlobalData;
        // Indices count from zero while object names count from one. Chapter 1 here is Chapter_2
        // on screen; level 11 of chapter 0 is Level_12, the last of the first chapter; level 1 of
        // chapter 1 leaves Level_1 and Level_2 open and Level_3 locked.
        progress.UnLockChapter(1);
        progress.UnLockLevel(0, 11);
        progress.UnLockLevel(1, 1);
        auto* levels = static_cast<LevelSelectView*>(ui->PageView(UIPage::LevelSelect));
        levels->ReadChapterList = [] {
            return std::vector<ChapterInfo>{{"chapter1_name", 12, "sprites/chapters/chapter1.svg"},
                                            {"chapter2_name", 12, "sprites/chapters/chapter2.svg"},
                                            {"chapter3_name", 13, "sprites/chapters/chapter3.svg"}};
        };
        levels->GetCurrentChapterIndex = [this] { return chapter; };
        // The view keeps the current chapter through this pair of callbacks, so the fixture's
        // field is the one place it is stored. Pressing Chapter_2 sets it to 1 and logs "chapter
        // 1".
        levels->SetCurrentChapterIndex = [this](int c) {
            chapter = c;
            log.push_back("chapter " + std::to_string(c));
        };
        levels->ReadyPlayLevelByIndex = [this](int l) { log.push_back("level " + std::to_string(l)); };
    }
    // Finds the object by its path below the root, insists that it is shown, taps it and runs two
    // frames so the tap has been handled on return. A failed ASSERT leaves only this helper, not
    // the calling test, which carries on with its next line.
    void Press(const std::string& path) {
        engine::GameObject* target = root->Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->ActiveInHierarchy()) << path;
        eng.GetInput().QueueTapObject(target);
        eng.RunFrames(2);
    }
    // One second of frames, for opening animations and the fog to finish before the next press.
    void Settle() { eng.RunFrames(60); }
    // Gives null for a path that does not exist; callers that dereference the result rely on the
    // authored names staying as they are.
    engine::GameObject* Find(const std::string& path) { return root->Find(path); }
    engine::RecordingAudioDevice& Rec() { return *engine::Audio::Recording(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Engine eng;
    AudioManager* audio = nullptr;
    engine::GameObject* root = nullptr;
    UIManager* ui = nullptr;
    int chapter = 0;
    // What the callbacks reported, in order. Tests compare the full list, so an unwanted extra
    // entry fails as surely as a missing one.
    Log log;
};

// Walks main menu, level select, gameplay, settings and back again using only button presses.
// Presses that should do nothing are proved by the log: they add no entry to the list compared
// afterwards.
TEST_F(UiRootTemplateTest, ThePageFlowRunsOnTheNamedButtons) {
    ui->Initialize();
    WireLevelSelect();
    auto* play = static_cast<GamePlayView*>(ui->PageView(UIPage::GamePlay));
    // The flag tells pausing from resuming. Opening the settings logs "pause"; closing them is
    // expected to log "back to play" from the manager's hook, with no "resume".
    play->OnPause = [this](bool b) { log.push_back(b ? "pause" : "resume"); };
    play->OnStop = [this] { log.push_back("stop"); };
    play->OnRestart = [this] { log.push_back("restart"); };
    play->OnUndo = [this] { log.push_back("undo"); };
    ui->BackToGamePlayHook.Add([this] { log.push_back("back to play"); });
    Settle();
    EXPECT_FALSE(Find("GameStartUI")->ActiveSelf()) << "the main menu's first opening hides the overlay";

    Press("Page/MainMenuView/StartBtn");
    EXPECT_EQ(ui->CurrentPage(), UIPage::LevelSelect);
    Settle();
    const std::string grid = "Page/LevelSelectView/ChapterItemParent/LevelContent/";
    // The first chapter has 12 levels, so the grid must end exactly at Level_12.
    EXPECT_NE(Find(grid + "Level_12"), nullptr);
    EXPECT_EQ(Find(grid + "Level_13"), nullptr);
    Press(grid + "Level_3");
    Press("Page/LevelSelectView/ChapterItemParent/Chapter_3"); // locked: nothing
    Press("Page/LevelSelectView/ChapterItemParent/Chapter_2");
    EXPECT_EQ(Find(grid + "Level_3")->GetComponent<LevelItem>()->Status(), LevelItem::ItemStatus::locked);
    Press(grid + "Level_3"); // locked in the second chapter
    Press(grid + "Level_2");
    // Level_3 gives "level 2", Chapter_3 gives nothing, Chapter_2 gives "chapter 1", the now
    // locked Level_3 gives nothing, and Level_2 gives "level 1".
    EXPECT_EQ(log, (Log{"level 2", "chapter 1", "level 1"}));
    log.clear();

    // The game layer opens the gameplay page for the pressed level.
    ui->OpenUIPage_WithFog(UIPage::GamePlay);
    // The label is read straight after the event with no frame between, so the page has to update
    // its text inside Trigger.
    Tovrin::Core::EventManager::Instance().Trigger(Tovrin::Core::GameEvent::kEventLevelName, std::string("2-2"));
    EXPECT_EQ(play->LevelText->Text(), "2-2");
    Settle();
    for (const char* button : {"UndoBtn", "RestartBtn"}) Press(std::string("Page/GamePlayView/BottomBar/") + button);
    Press("Page/GamePlayView/TopBar/SettingBtn");
    EXPECT_EQ(ui->CurrentPage(), UIPage::Setting);
    Settle();
    Press("Page/SettingView/CloseBtn");
    EXPECT_EQ(ui->CurrentPage(), UIPage::GamePlay);
    Settle();
    Press("Page/GamePlayView/TopBar/BackBtn");
    EXPECT_EQ(ui->CurrentPage(), UIPage::LevelSelect);
    // One entry for each step since the log was cleared: the two bottom bar buttons, the settings
    // opening and closing, then the back button, which stops the level on its way to the level
    // select.
    EXPECT_EQ(log, (Log{"undo", "restart", "pause", "back to play", "stop"}));
    Settle();
    Press("Page/LevelSelectView/BackBtn");
    EXPECT_EQ(ui->CurrentPage(), UIPage::MainMenu);
}

// Opens the popup twice: the first time it is left to run out, the second time it is tapped away
// early. Both ways must drop it from the manager's record and hide its object.
TEST_F(UiRootTemplateTest, TheStartWordClosesItselfAtTheEndOfItsSpeechOrOnATap) {
    ui->Initialize();
    auto open = [&] {
        // The callback receives the view as its base type and sets the words before the popup
        // shows them; the label is checked directly after opening, without a frame in between.
        ui->OpenUIPopup(UIPopup::StartWord, [](UIBase& v) { static_cast<StartWordPopupView&>(v).StartWord = "Once upon..."; });
    };
    open();
    auto* view = static_cast<StartWordPopupView*>(ui->PopupView(UIPopup::StartWord));
    EXPECT_EQ(view->StartWordText->Text(), "Once upon...");
    const int speakFrames = static_cast<int>(StoryPopupTemplates::kSpeakLength * 60);
    // Brackets the end of the speech: three frames short of it the popup must still be recorded,
    // and five frames later, two past the end, it must be gone.
    eng.RunFrames(speakFrames - 3);
    EXPECT_TRUE(ui->IsPopupRecorded(UIPopup::StartWord)) << "still speaking";
    eng.RunFrames(5);
    EXPECT_FALSE(ui->IsPopupRecorded(UIPopup::StartWord));
    EXPECT_FALSE(Find("Popup/StartWordPopupView")->ActiveSelf());

    open();
    // The speech has to outlast this second of frames, because a popup that had already closed
    // itself would fail the visibility check in Press.
    Settle();
    Press("Popup/StartWordPopupView/Panel/CloseBtn");
    EXPECT_FALSE(ui->IsPopupRecorded(UIPopup::StartWord)) << "a tap ends the speech";
    EXPECT_FALSE(Find("Popup/StartWordPopupView")->ActiveSelf());
}

// The random words lie over the board while it is played; the start word stops every press.
TEST_F(UiRootTemplateTest, PressesPassThroughTheRandomWordsButNotThroughTheStartWord) {
    // Fixed before the views are laid out, and its height is used again below to turn the card's
    // position upside down.
    engine::Screen::SetSize(900, 1950);
    ui->Initialize();
    Settle(); // the start-up overlay goes
    ui->OpenUIPage(UIPage::GamePlay);
    Settle();
    ui->OpenUIPopup(UIPopup::RandomWords, [](UIBase&) {});
    Find("Popup/RandomWordPopupView/Panel")->GetComponent<engine::ViewGroup>()->alpha = 1.0f; // a word on show
    const engine::Rect card = Find("Popup/RandomWordPopupView/Panel")->GetComponent<engine::RectTransform>()->CanvasRect();
    // The canvas rectangle is measured from the lower left and the hit point from the top, hence
    // 1950 minus y. Canvas units are used directly as pixels, which holds only where the canvas
    // scale factor is 1; another screen size would need the factor multiplied in.
    const engine::Vec2 centre{card.x + card.width / 2, 1950.0f - (card.y + card.height / 2)};
    bool blocked = false;
    engine::GameObject* under = engine::HitTester::FindView(centre, blocked);
    // The message is evaluated only when the check fails, and then the pointer is not null, so
    // taking its path here does not dereference null.
    EXPECT_EQ(under, nullptr) << under->Path();
    EXPECT_FALSE(blocked);

    ui->OpenUIPopup(UIPopup::StartWord, [](UIBase&) {});
    Settle();
    // The same point over the same page now finds a view, which shows that the start word is what
    // catches the press.
    EXPECT_NE(engine::HitTester::FindView(centre, blocked), nullptr);
}

// Checks the fog at three moments: silent when it opens, exactly one sound just after its cue, and
// hidden once its full length has passed.
TEST_F(UiRootTemplateTest, TheFogSoundsAtItsCueAndHidesAtItsEnd) {
    ui->Initialize();
    // Forgets whatever was recorded during Initialize, so the counts below belong to this fog
    // alone.
    Rec().Clear();
    ui->OpenUIPage_WithFog(UIPage::Setting);
    engine::GameObject* fog = Find("FogFlow");
    EXPECT_TRUE(fog->ActiveSelf());
    EXPECT_TRUE(Rec().Playbacks().empty()) << "not before the cue";
    eng.RunFrames(static_cast<int>(UiRootTemplate::kFogSoundCue * 60) + 1);
    ASSERT_EQ(Rec().Playbacks().size(), 1u);
    // The expected clip is looked up in the same table that SetUp gave the audio manager, so
    // changing the fog's clip there does not break this test.
    for (const auto& row : DefaultSoundTable::Rows()) {
        if (row.Type == SEType::Fog) {
            EXPECT_EQ(Rec().Playbacks()[0].clip, row.Clip.Key());
        }
    }
    // Counted from after the cue, so the total run is longer than the fog by the cue's own time;
    // this shows that it ends, not on which frame.
    eng.RunFrames(static_cast<int>(UiRootTemplate::kFogLength * 60) + 1);
    EXPECT_FALSE(fog->ActiveSelf());
}

// Opens and closes the popups one after another. For an animated one the root must stay active
// until the close clip has run, since hiding it earlier would cut the animation off.
TEST_F(UiRootTemplateTest, EveryAnimatedViewIsHiddenOnlyWhenItsCloseClipEnds) {
    ui->Initialize();
    const int closeFrames = static_cast<int>(ViewTemplates::kCloseLength * 60);
    // Covers the popup values 0 to 5 by number, so a popup with a higher value is not checked
    // until this bound is raised.
    for (int p = 0; p <= 5; ++p) {
        UIBase* view = ui->PopupView(static_cast<UIPopup>(p));
        ASSERT_NE(view, nullptr) << p;
        SCOPED_TRACE(view->gameObject().Name());
        ui->OpenUIPopup(static_cast<UIPopup>(p));
        Settle();
        view->CloseByAnim();
        if (view->disableDefaultAnim()) {
            EXPECT_TRUE(view->Root->ActiveSelf()) << "no animation: CloseByAnim leaves it";
            // A view without the default animation has no clip to hide it at its end, so it is
            // closed directly before the next popup opens.
            view->Close();
            continue;
        }
        // Two frames before the clip's end the root must still be active; four frames later, two
        // past the end, it must not be.
        eng.RunFrames(closeFrames - 2);
        EXPECT_TRUE(view->Root->ActiveSelf());
        eng.RunFrames(4);
        EXPECT_FALSE(view->Root->ActiveSelf());
    }
}

// Draws each view in both languages at the phone size and the design size into
// $TMPDIR/quorbel-ui-shots (for looking at), and checks every label's text fits its box.
TEST_F(UiRootTemplateTest, EveryViewDrawsItsTextsInsideTheirBoxes) {
    auto* texts = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    // The texts load in the background while frames run much faster than real time. Each poll
    // sleeps 100 microseconds to give the loading time, so the limit of 200000 polls amounts to at
    // least 20 seconds.
    auto task = texts->Initialize();
    ASSERT_TRUE(eng.RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        return task.IsDone();
    }, 200000));
    ui->Initialize();
    WireLevelSelect();
    // Screenshots are a feature of the headless backend. The pointer cast gives null for any other
    // backend, which the next line turns into a clear failure.
    auto* headless = dynamic_cast<engine::HeadlessBackend*>(&eng.Backend());
    ASSERT_NE(headless, nullptr);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorbel-ui-shots";
    std::filesystem::create_directories(dir);

    struct Shot {
        const char* name;
        std::function<void()> show;
    };
    // Each entry opens its page before its popup, so a shot does not depend on which view the
    // previous one left behind. The ten entries, two languages and two sizes make 40 pictures.
    const Shot shots[] = {
        {"mainmenu", [&] { ui->OpenUIPage(UIPage::MainMenu); }},
        {"levelselect", [&] { ui->OpenUIPage(UIPage::LevelSelect); }},
        {"gameplay", [&] { ui->OpenUIPage(UIPage::GamePlay); }},
        {"setting", [&] { ui->OpenUIPage(UIPage::Setting); }},
        // Popups over the gameplay page, where they are opened.
        {"gameover", [&] { ui->OpenUIPage(UIPage::GamePlay); ui->OpenUIPopup(UIPopup::GameOver, [](UIBase& v) {
             static_cast<GameOverPopupView&>(v).GridGraph = GridGraph{};
         }); }},
        {"startword", [&] { ui->OpenUIPage(UIPage::GamePlay); ui->OpenUIPopup(UIPopup::StartWord, [](UIBase& v) {
             static_cast<StartWordPopupView&>(v).StartWord = "Wren: Good morning, Pip! Tonight is Lantern Night in the Starlit Garden. Hop over a friend and they roll on ahead. Try it!";
         }); }},
        {"randomwords", [&] { ui->OpenUIPage(UIPage::GamePlay); ui->OpenUIPopup(UIPopup::RandomWords, [](UIBase&) {});
             // A word on show, as the word clip leaves it.
             Find("Popup/RandomWordPopupView/Panel/WordText")->GetComponent<engine::TextLabel>()->SetText(
                 "The stone stays where it is, however often you hop over it.");
             Find("Popup/RandomWordPopupView/Panel")->GetComponent<engine::ViewGroup>()->alpha = 1.0f;
         }},
        {"tipoverview", [&] { ui->OpenUIPage(UIPage::GamePlay); ui->OpenUIPopup(UIPopup::TipOverview); }},
        {"tipdetail", [&] { ui->OpenUIPage(UIPage::GamePlay); ui->OpenUIPopup(UIPopup::TipDetail); }},
        {"studio", [&] { ui->OpenUIPage(UIPage::MainMenu); ui->OpenUIPopup(UIPopup::Studio); }},
    };
    for (const char* locale : {"en", "zh-Hans"}) {
        engine::Localization::SetSelectedLocale(locale);
        ASSERT_TRUE(eng.RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            // Changing the language does not replace the texts at once. For zh-Hans the wait goes
            // on while the entry still reads "Play", the English text, so that the shots are not
            // taken in the old language.
            return texts->GetLocalizedString_SystemTx("mainmenu_play") != (std::string(locale) == "en" ? "" : "Play");
        }, 200000));
        for (auto [w, h] : {std::pair{360, 640}, std::pair{900, 1950}}) {
            engine::Screen::SetSize(w, h);
            for (const Shot& shot : shots) {
                SCOPED_TRACE(std::string(shot.name) + " " + locale + " " + std::to_string(w));
                shot.show();
                Settle();
                std::vector<engine::TextLabel*> labels;
                root->GetComponentsInChildren(labels);
                for (engine::TextLabel* label : labels) {
                    if (label->Text().empty() || !label->gameObject().ActiveInHierarchy()) continue;
                    const std::string where = label->gameObject().Path() + " \"" + label->Text() + "\"";
                    // A text with an underscore and no space is taken for an untranslated key:
                    // "chapter1_name" would be reported, while an ordinary sentence would not.
                    EXPECT_FALSE(label->Text().find('_') != std::string::npos && label->Text().find(' ') == std::string::npos)
                        << where << " shows an entry name";
                    // Rasterised in design pixels, wrapped at the label's width as when drawn.
                    const engine::Rect box = label->Rect()->LocalRect();
                    // Both the box and the raster are in unscaled design units, so the same
                    // comparison holds at either screen size.
                    const engine::PixelBuffer text = engine::TextRaster::Render(
                        label->Text(), label->fontFamily, static_cast<int>(label->fontSize), static_cast<int>(box.width));
                    EXPECT_GT(text.width, 0) << where << " draws nothing";
                    EXPECT_LE(text.width, box.width) << where;
                    // Text too long for its box wraps onto more lines, so it usually shows up here
                    // as too tall rather than too wide.
                    EXPECT_LE(text.height, box.height) << where;
                }
                // The name is built from view, language and width alone; two screen sizes of equal
                // width would overwrite each other's pictures.
                headless->SaveScreenshot(eng, dir / (std::string(shot.name) + "-" + locale + "-" + std::to_string(w) + ".png"));
                // Popups 3 to 5 are also closed one by one, so the next shot starts with none of
                // them open whatever the general call covers.
                ui->CloseAllUIPopup();
                for (int p = 3; p <= 5; ++p) ui->CloseUIPopup(static_cast<UIPopup>(p));
            }
        }
    }
    // The selected language is process-wide, so it is set back to English for the tests that
    // follow.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace

namespace {
// Every button under the UI root, shown or not, with its press zoom and click sound missing.
std::vector<std::string> ButtonsWithoutFeedback(engine::GameObject& root) {
    std::vector<engine::Button*> buttons;
    // The second argument includes inactive objects, so hidden pages and closed popups are
    // searched as well.
    root.GetComponentsInChildren(buttons, true);
    std::vector<std::string> missing;
    for (engine::Button* button : buttons) {
        engine::GameObject& object = button->gameObject();
        const UISound* sound = object.GetComponent<UISound>();
        // Lacking either component is enough to be listed, once per button. Returning paths rather
        // than a count makes a failed comparison print which buttons are at fault.
        if (object.GetComponent<ButtonZoomAnim>() == nullptr || sound == nullptr) missing.push_back(object.Path());
    }
    return missing;
}
} // namespace

// Every view's buttons shrink when pressed and click, the entries a list makes later included.
TEST_F(UiRootTemplateTest, EveryButtonOfEveryViewHasThePressZoomAndTheClickSound) {
    // Checks the two components in three states: as built, after the level grid has been filled
    // and refilled, and for a button added by hand. Then one real press is followed through its
    // sound and its scale.
    ui->Initialize();
    WireLevelSelect();
    Settle();
    std::vector<engine::Button*> before;
    root->GetComponentsInChildren(before, true);
    // Without a minimum count, a search that found no buttons would let the check below pass with
    // nothing examined.
    EXPECT_GT(before.size(), 20u);
    EXPECT_EQ(ButtonsWithoutFeedback(*root), std::vector<std::string>{});

    // The level select fills its grid from a pool when it opens; a chapter switch refills it.
    Press("Page/MainMenuView/StartBtn");
    Settle();
    Press("Page/LevelSelectView/ChapterItemParent/Chapter_2");
    Settle();
    EXPECT_NE(Find("Page/LevelSelectView/ChapterItemParent/LevelContent/Level_12"), nullptr);
    EXPECT_EQ(ButtonsWithoutFeedback(*root), std::vector<std::string>{});
    // A button made under a shown view after it was built.
    engine::GameObject* late = engine::GameObject::Create("LateBtn", Find("Page/LevelSelectView"));
    // Only the bare button is added here; the zoom and the sound must be supplied by the UI itself
    // within the single frame that follows.
    late->AddComponent<engine::Button>();
    eng.RunFrames(1);
    EXPECT_EQ(ButtonsWithoutFeedback(*root), std::vector<std::string>{});

    // A real press plays the click and shrinks the button while it is held.
    const std::size_t played = Rec().Playbacks().size();
    engine::GameObject* back = Find("Page/LevelSelectView/BackBtn");
    const float rest = back->GetTransform().localScale.x;
    eng.GetInput().QueuePressObject(back);
    eng.RunFrames(10);
    // After ten held frames the scale must be clearly below rest, by more than 0.03, so a tiny
    // rounding difference cannot pass as a zoom.
    EXPECT_LT(back->GetTransform().localScale.x, rest - 0.03f);
    eng.GetInput().QueueReleaseObject(back);
    eng.RunFrames(2);
    ASSERT_GT(Rec().Playbacks().size(), played);
    EXPECT_EQ(Rec().Playbacks()[played].clip, "audio/sfx/ui.ogg");
    // Its page closed while it grew back: shown again, it is at its rest size.
    EXPECT_EQ(ui->CurrentPage(), UIPage::MainMenu);
    Settle();
    Press("Page/MainMenuView/StartBtn");
    // Compared exactly, only two frames after the page is pressed open again: the button must have
    // been set to its rest scale, not be still growing towards it.
    EXPECT_EQ(back->GetTransform().localScale.x, rest);
}

// A phone's notch and rounded corners: every button a view shows lies inside the safe area, at
// a tall and a wide screen.
TEST_F(UiRootTemplateTest, EveryShownButtonLiesInsideTheSafeArea) {
    // Shows nine views on each of two screens with insets, converts every interactable button's
    // rectangle to pixels and compares it with the safe rectangle.
    ui->Initialize();
    WireLevelSelect();
    struct Screen {
        int width, height;
        engine::Rect safe; // from the lower left, in pixels
    };
    // Each rectangle is x, y, width, height. The phone keeps 24 pixels free at the bottom and 40
    // at the top, leaving y from 24 to 600. The wide screen loses 60 at the left, 50 at the right
    // and 20 at the bottom, leaving x from 60 to 1230 and y from 20 to 720.
    const Screen screens[] = {{360, 640, {0, 24, 360, 640 - 24 - 40}}, {1280, 720, {60, 20, 1280 - 60 - 50, 720 - 20}}};
    // The position in this list is the number in the failure trace, so "view 4" is the game over
    // popup.
    const std::function<void()> views[] = {
        [&] { ui->OpenUIPage(UIPage::MainMenu); },
        [&] { ui->OpenUIPage(UIPage::LevelSelect); },
        [&] { ui->OpenUIPage(UIPage::GamePlay); },
        [&] { ui->OpenUIPage(UIPage::Setting); },
        [&] {
            ui->OpenUIPage(UIPage::GamePlay);
            ui->OpenUIPopup(UIPopup::GameOver,
                            [](UIBase& v) { static_cast<GameOverPopupView&>(v).GridGraph = GridGraph{}; });
        },
        [&] {
            ui->OpenUIPage(UIPage::GamePlay);
            ui->OpenUIPopup(UIPopup::StartWord, [](UIBase&) {});
        },
        [&] {
            ui->OpenUIPage(UIPage::GamePlay);
            ui->OpenUIPopup(UIPopup::TipOverview);
        },
        [&] {
            ui->OpenUIPage(UIPage::GamePlay);
            ui->OpenUIPopup(UIPopup::TipDetail);
        },
        [&] {
            ui->OpenUIPage(UIPage::MainMenu);
            ui->OpenUIPopup(UIPopup::Studio);
        },
    };
    for (const Screen& screen : screens) {
        engine::Screen::SetSize(screen.width, screen.height);
        engine::Screen::SetSafeArea(screen.safe);
        // Read again for each screen, after its size is set, because the factor depends on the
        // screen.
        const float s = root->GetComponent<engine::Canvas>()->ScaleFactor();
        int checked = 0;
        for (std::size_t v = 0; v < std::size(views); ++v) {
            SCOPED_TRACE("view " + std::to_string(v) + " at " + std::to_string(screen.width));
            views[v]();
            Settle();
            std::vector<engine::Button*> buttons;
            root->GetComponentsInChildren(buttons);
            for (engine::Button* button : buttons) {
                // Buttons that cannot be pressed are left out, since it does no harm for a notch
                // to cover them.
                if (!button->IsInteractable()) continue;
                const engine::Rect r = button->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
                // Canvas units times the factor give pixels: at a factor of 0.4, a button 100
                // units wide covers 40 pixels. The half pixel of slack below absorbs rounding at
                // the edges.
                const engine::Rect px{r.x * s, r.y * s, r.width * s, r.height * s};
                ++checked;
                EXPECT_TRUE(px.x >= screen.safe.x - 0.5f && px.y >= screen.safe.y - 0.5f &&
                            px.XMax() <= screen.safe.XMax() + 0.5f && px.YMax() <= screen.safe.YMax() + 0.5f)
                    << button->gameObject().Path() << " at (" << px.x << ", " << px.y << ") " << px.width << " x "
                    << px.height;
            }
            ui->CloseAllUIPopup();
            for (int p = 3; p <= 5; ++p) ui->CloseUIPopup(static_cast<UIPopup>(p));
        }
        // Counted afresh for each screen, so that neither can pass because few or no buttons were
        // found.
        EXPECT_GT(checked, 40);
    }
}
