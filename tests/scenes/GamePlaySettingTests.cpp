// The gameplay and settings pages through the real game, play and tip scenes, headless: the
// switches and their saves, the developer unlocks, the mask and the label, the desktop keys,
// and playing a jump by drag and by the keyboard cursor.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelRunManager.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/localization/Localization.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "flow/GameManager.h"
#include "board/BoardPicture.h"
#include "media/AudioManager.h"
#include "media/LanguageSetting.h"
#include "save/GameSaveSystem.h"
#include "scenes/BoardCursor.h"
#include "scenes/BoardOpener.h"
#include "scenes/GameScene.h"
#include "scenes/NoWinWatch.h"
#include "tests/support/FindNamed.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDataFolder.h"
#include "ui/GamePlayView.h"
#include "ui/SettingView.h"
#include "ui/UIManager.h"

namespace {

using Tovrin::Core::GameSaveSystem;
// The most frames one wait may take. A condition that does not come true within them makes
// RunUntil return false, which the tests assert on, so a stuck game fails instead of hanging.
constexpr int kFrames = 600;

// One row of three: (0, 0) jumps over (1, 0) to (2, 0) and wins.
constexpr const char* kBoard = R"({"Row": 1, "Column": 3, "gridNodes": [
  {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"},
  {"Position": {"X": 2, "Y": 0}, "Status": "Empty"}]})";

// Copies of the shipped sprites, texts and sounds (links would lead outside the assets folder); two chapters of two levels, each with its music.
class Assets {
public:
    // All four levels are the same one-jump board, so a test can win whichever level it starts.
    // The chapters differ in their music, name and icon.
    Assets() {
        root.CopyShippedMedia();
        root.Write("boards/row.json", kBoard);
        root.Write("chapters/c1.json", R"({"BGM": "audio/music/chapter1.ogg", "GridGraphList": ["boards/row.json", "boards/row.json"]})");
        root.Write("chapters/c2.json", R"({"BGM": "audio/music/chapter2.ogg", "GridGraphList": ["boards/row.json", "boards/row.json"]})");
        // The order of this list is the order of the chapters: c1 comes first, which is why the
        // tests expect the label 1-1 and the music of chapter1.ogg. LevelCount has to match the
        // two boards listed in each chapter file.
        root.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [
          {"AssetReferenceChapter": "chapters/c1.json", "ChapterNameKey": "chapter1_name", "LevelCount": 2,
           "ChapterIcon": "sprites/chapters/chapter1.svg"},
          {"AssetReferenceChapter": "chapters/c2.json", "ChapterNameKey": "chapter2_name", "LevelCount": 2,
           "ChapterIcon": "sprites/chapters/chapter2.svg"}]})");
    }

private:
    testsupport::TempAssetRoot root;
};

using testsupport::FindNamed;

// One run of the whole game, from loading its scene to quitting. A second Game in the same test
// stands for a restart. The static helpers go through the singletons, so they speak to the game
// that is running now, and two should not be alive together.
class Game {
public:
    // The order counts: the save singleton is reset and the scene registered before the scene is
    // loaded by its key, so that a second Game in one test starts from the save file and not from
    // what the first left in memory.
    Game() {
        GameSaveSystem::Instance().ResetForTests();
        engine::Audio::SetDevice(nullptr);
        RegisterGameScene();
        Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
        // UI() is tested first because there may be no manager until the scene has made it. The
        // result is stored because a constructor can't use the fatal assertions, so each test
        // asserts started before anything else.
        started = eng.RunUntil([] { return UI() && UI()->CurrentPage() == UIPage::MainMenu; }, kFrames);
        eng.RunFrames(60);
    }
    // Runs before the engine member is destroyed, so the game hears of the quit while its objects
    // still exist.
    ~Game() { eng.NotifyApplicationQuit(); }

    static UIManager* UI() { return UIManager::Instance(); }
    static LevelRunManager* Run() { return GameManager::Instance()->LevelRun(); }
    // Null when the page has no view or when the view is of another type.
    static GamePlayView* Play() { return dynamic_cast<GamePlayView*>(UI()->PageView(UIPage::GamePlay)); }
    static UIBase* Settings() { return UI()->PageView(UIPage::Setting); }
    static engine::GameObject* Named(UIBase* view, const std::string& name) { return FindNamed(&view->gameObject(), name); }

    // A failed assertion in here leaves only this helper, not the calling test; the test is marked
    // failed but goes on to its next line. The two frames let the tap be handled before the caller
    // looks at the result.
    void Tap(UIBase* view, const std::string& name) {
        engine::GameObject* button = Named(view, name);
        ASSERT_NE(button, nullptr) << name;
        eng.GetInput().QueueTapObject(button);
        eng.RunFrames(2);
    }
    // Down and up each get a frame of their own, so the game sees a press and then a release.
    void Key(engine::KeyCode key) {
        eng.GetInput().QueueKey(key, true);
        eng.Step();
        eng.GetInput().QueueKey(key, false);
        eng.Step();
    }
    bool RunUntil(const std::function<bool()>& condition) { return eng.RunUntil(condition, kFrames); }
    // Waits until the manager reports the page as current, then runs 60 more frames for it to
    // settle before anything on it is pressed. The button is looked up under the page being left.
    void OpenPage(UIBase* from, const std::string& button, UIPage page) {
        Tap(from, button);
        ASSERT_TRUE(RunUntil([page] { return UI()->CurrentPage() == page; }));
        eng.RunFrames(60);
    }
    // True once a level accepts moves: the game is playing, its lead-in is over and the run is
    // neither locked nor busy. Run() is tested before it is read, since there may be no run yet.
    // Tests also use this to wait until a jump is over.
    static bool Playable() {
        const GameManager& gm = *GameManager::Instance();
        return gm.IsPlayingGame && !gm.IsReadying() && Run() && Run()->CanPlay && !Run()->Busy;
    }
    // Must be called with the main menu as the current page. It goes through the level select, so
    // the game takes its usual way into a level.
    void StartLevel() {
        OpenPage(UI()->PageView(UIPage::MainMenu), "StartBtn", UIPage::LevelSelect);
        Tap(UI()->PageView(UIPage::LevelSelect), "Level_1");
        ASSERT_TRUE(RunUntil([] { return Playable(); }));
        eng.RunFrames(60);
    }
    // Looping playbacks are taken as the music, and the rest are left out as sound effects.
    // Stopped music stays in the list, so an empty result means that none was ever started on this
    // device.
    static std::vector<engine::RecordingAudioDevice::Playback> Music() {
        std::vector<engine::RecordingAudioDevice::Playback> music;
        for (const auto& playback : engine::Audio::Recording()->Playbacks())
            if (playback.loop) music.push_back(playback);
        return music;
    }
    // Only the latest looping playback counts, since earlier ones may have been stopped and
    // replaced. It is still playing while it has no stop time.
    static bool MusicPlaying() {
        const auto music = Music();
        return !music.empty() && !music.back().stopTime;
    }
    // The settings in memory. SaveText reads what has reached the file, and some tests check both,
    // because the file may follow a few frames later.
    static const Tovrin::Core::UserSettingData& Saved() { return GameSaveSystem::Instance().UserData().UserSettingData; }

    engine::Engine eng;
    bool started = false;
};

class GamePlaySettingTest : public ::testing::Test {
protected:
    // The screen size and the language are fixed before any Game is made, as the tests compare
    // English texts and work with positions on the screen.
    void SetUp() override {
        engine::Screen::SetSize(900, 1950);
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
        LanguageSetting::ResetForTests();
    }
    // The Game is a local of the test body and is gone by now, while the members below still
    // stand. The loaded assets are therefore released before the folder they came from goes away.
    void TearDown() override {
        LanguageSetting::ResetForTests();
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::Screen::Reset();
    }
    // The save file as written, read back.
    std::string SaveText() const {
        // Read in binary so the text is exactly what was written. If the file can't be opened the
        // result is empty, and a search in it finds nothing.
        std::ifstream in(data.SaveFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Assets assets;
    // One data folder for the whole test, so two Games in the same test share a save file. The
    // restart tests rest on this.
    testsupport::TempDataFolder data;
};

// Which of a pair is shown.
bool Shown(UIBase* view, const std::string& name) {
    engine::GameObject* object = Game::Named(view, name);
    // Looks at the whole chain of parents, so a picture under a hidden parent counts as hidden. A
    // name that is not found counts as hidden too.
    return object != nullptr && object->ActiveInHierarchy();
}

// Presses the same switch in two situations: from the main menu, where there is no chapter whose
// music could start, and during a level, where the change must be heard at once.
TEST_F(GamePlaySettingTest, MusicFromTheMainMenuStartsNothingDuringALevelItStartsTheChaptersMusic) {
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenPage(game.UI()->PageView(UIPage::MainMenu), "SettingBtn", UIPage::Setting);
    EXPECT_TRUE(Shown(Game::Settings(), "BGM_Open"));
    game.Tap(Game::Settings(), "BGMBtn");
    EXPECT_FALSE(AudioManager::Instance()->PermitBGM);
    EXPECT_TRUE(Shown(Game::Settings(), "BGM_Close"));
    EXPECT_FALSE(Shown(Game::Settings(), "BGM_Open"));
    game.Tap(Game::Settings(), "BGMBtn");
    EXPECT_TRUE(AudioManager::Instance()->PermitBGM);
    // The switch has been off and on again by now, so this covers both presses.
    EXPECT_TRUE(Game::Music().empty()) << "no level is played: no music";
    game.OpenPage(Game::Settings(), "CloseBtn", UIPage::MainMenu);

    game.StartLevel();
    // Sets the starting point: without music playing here, the check after switching it off would
    // prove nothing.
    ASSERT_TRUE(Game::MusicPlaying());
    game.OpenPage(Game::Play(), "SettingBtn", UIPage::Setting);
    game.Tap(Game::Settings(), "BGMBtn");
    EXPECT_FALSE(Game::MusicPlaying()) << "off stops it at once";
    // Gives the save time to reach the file before SaveText reads it.
    game.eng.RunFrames(30);
    EXPECT_FALSE(Game::Saved().PermitBGM);
    EXPECT_NE(SaveText().find("\"PermitBGM\":false"), std::string::npos) << SaveText();
    game.Tap(Game::Settings(), "BGMBtn");
    ASSERT_TRUE(Game::MusicPlaying()) << "on starts the chapter's music at once";
    // The playback stopped a moment ago is still in the list, so the new one is found at its end.
    EXPECT_EQ(Game::Music().back().clip, "audio/music/chapter1.ogg");
    game.eng.RunFrames(30);
    EXPECT_NE(SaveText().find("\"PermitBGM\":true"), std::string::npos);
    // Back on the gameplay page the level plays on.
    game.OpenPage(Game::Settings(), "CloseBtn", UIPage::GamePlay);
    // Opening the settings must not leave the run locked once they are closed.
    EXPECT_TRUE(Game::Run()->CanPlay);
}

// The two story buttons set a value and do not flip it: StoryBtn always gives true and PlayOnlyBtn
// false, so a second press changes nothing. The pictures come in opposite pairs, with Story_Open
// shown together with PlayOnly_Close.
TEST_F(GamePlaySettingTest, SoundAndStorySwitchesSaveEachPressAndSurviveARestart) {
    {
        // The braces end this first run, and with it the Game, before the second one is made
        // below.
        Game game;
        ASSERT_TRUE(game.started);
        game.OpenPage(game.UI()->PageView(UIPage::MainMenu), "SettingBtn", UIPage::Setting);
        // A new player starts with play only.
        EXPECT_TRUE(Shown(Game::Settings(), "Story_Close"));
        EXPECT_TRUE(Shown(Game::Settings(), "PlayOnly_Open"));
        game.Tap(Game::Settings(), "SEBtn");
        EXPECT_FALSE(AudioManager::Instance()->PermitSoundEffect);
        EXPECT_TRUE(Shown(Game::Settings(), "SE_Close"));
        // Twice in a row: the same stored value.
        for (int press = 0; press < 2; ++press) {
            game.Tap(Game::Settings(), "StoryBtn");
            EXPECT_TRUE(Game::Saved().PermitStory);
            EXPECT_TRUE(Shown(Game::Settings(), "Story_Open"));
            EXPECT_TRUE(Shown(Game::Settings(), "PlayOnly_Close"));
            EXPECT_FALSE(Shown(Game::Settings(), "Story_Close"));
            EXPECT_FALSE(Shown(Game::Settings(), "PlayOnly_Open"));
        }
        // Without these frames the last press might not be in the file when the first run ends.
        game.eng.RunFrames(30);
    }
    Game again;
    ASSERT_TRUE(again.started);
    // Checked before any page is opened: the saved switch must apply from the start and not only
    // when the settings page reads it.
    EXPECT_FALSE(AudioManager::Instance()->PermitSoundEffect);
    again.OpenPage(again.UI()->PageView(UIPage::MainMenu), "SettingBtn", UIPage::Setting);
    EXPECT_TRUE(Shown(Game::Settings(), "SE_Close"));
    EXPECT_TRUE(Shown(Game::Settings(), "Story_Open"));
    again.Tap(Game::Settings(), "PlayOnlyBtn");
    EXPECT_FALSE(Game::Saved().PermitStory);
    EXPECT_TRUE(Shown(Game::Settings(), "PlayOnly_Open"));
}

TEST_F(GamePlaySettingTest, TheNoWinCueShowsOnThePageGoesOnUndoAndItsSwitchSurvivesARestart) {
    // Looked up afresh at each call, so it finds the cue of whichever Game is running, in the
    // first run or after the restart.
    const auto cue = [] { return Game::Named(Game::Play(), "NoWinCue"); };
    using Look = GamePlayView::ButtonLook;
    // The looks of undo and restart, in that order, so that one comparison checks both.
    const auto looks = [] {
        const auto look = [](const char* name) {
            return GamePlayView::LookOf(Game::Named(Game::Play(), name)->GetComponent<engine::Button>());
        };
        return std::pair{look("UndoBtn"), look("RestartBtn")};
    };
    // One row where (2, 0) over (1, 0) to (0, 0) loses: played on the level's run in place of its board.
    const auto wrongJump = [](Game& game) {
        // The pieces stand at 1, 2 and 4 in a row of six. Jumping from 2 over 1 to 0 leaves 0 and
        // 4, too far apart to jump again. The board could have been won: 1 over 2 to 3, then 3
        // over 4 to 5 leaves one piece. So it is this jump that loses it. Loading the board anew
        // makes the helper usable a second time.
        Game::Run()->LoadGridGraph(BoardPicture::Parse(". o o . o .\n"));
        game.eng.RunFrames(2);
        game.eng.GetInput().QueueTapObject(BoardOpener::Cell({2, 0}));
        game.eng.RunFrames(2);
        game.eng.GetInput().QueueTapObject(BoardOpener::Cell({0, 0}));
        game.eng.RunFrames(2);
        // The jump is over only when the run is free again, so the caller gets true once the next
        // move could be made.
        return game.RunUntil([] { return Game::Playable(); });
    };
    {
        Game game;
        ASSERT_TRUE(game.started);
        game.StartLevel();
        ASSERT_NE(cue(), nullptr);
        EXPECT_FALSE(cue()->ActiveInHierarchy());
        // Undo and restart would do nothing yet: drawn disabled, and a press does nothing.
        EXPECT_EQ(looks(), (std::pair{Look::Disabled, Look::Disabled}));
        ASSERT_TRUE(wrongJump(game));
        game.eng.RunFrames(2);
        // The switch has not been touched yet, so this also shows that a new player has the cue
        // on.
        ASSERT_TRUE(cue()->ActiveInHierarchy());
        EXPECT_EQ(looks(), (std::pair{Look::WayOut, Look::Plain})) << "undo is the way out";
        EXPECT_EQ(cue()->Find("Text")->GetComponent<engine::TextLabel>()->Text(), "No win from here — undo or restart");
        // The text has to follow a change of language while the cue is on screen, without the page
        // being opened again.
        engine::Localization::SetSelectedLocale("zh-Hans");
        game.eng.RunFrames(2);
        EXPECT_EQ(cue()->Find("Text")->GetComponent<engine::TextLabel>()->Text(), "此处已无法取胜——撤销或重来");
        engine::Localization::SetSelectedLocale("en");
        // It takes no press: a press on it lands on whatever lies below.
        {
            auto* rt = cue()->GetComponent<engine::RectTransform>();
            // Takes the middle of the cue's own rectangle and carries it to canvas units, then to
            // screen pixels by the scale factor. The height is flipped because the two count y
            // from opposite edges: with a screen 1950 high and a scale of 2, canvas y 100 becomes
            // 1950 - 200 = 1750.
            const engine::Rect r = rt->LocalRect();
            const engine::Vec2 c = rt->CanvasMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2});
            const float scale = rt->GetCanvas()->ScaleFactor();
            engine::GameObject* hit =
                engine::HitTester::Find({c.x * scale, static_cast<float>(engine::Screen::Height()) - c.y * scale});
            EXPECT_NE(hit, cue());
        }
        game.Tap(Game::Play(), "UndoBtn");
        EXPECT_FALSE(cue()->ActiveInHierarchy());
        // The lost jump was the only one made, so undoing it leaves nothing more to take back and
        // both buttons return to their disabled look.
        EXPECT_EQ(Game::Run()->GetOperateCommandMgr().ValidOperateCount(), 0u);
        game.eng.RunFrames(1);
        EXPECT_EQ(looks(), (std::pair{Look::Disabled, Look::Disabled})) << "back at the start";

        // Off in the settings: the next loss says nothing; the file keeps the switch.
        game.OpenPage(Game::Play(), "SettingBtn", UIPage::Setting);
        EXPECT_TRUE(Shown(Game::Settings(), "NoWinCue_Open"));
        game.Tap(Game::Settings(), "NoWinCueBtn");
        EXPECT_TRUE(Shown(Game::Settings(), "NoWinCue_Close"));
        EXPECT_FALSE(LanguageSetting::Current().noWinCue);
        game.OpenPage(Game::Settings(), "CloseBtn", UIPage::GamePlay);
        ASSERT_TRUE(wrongJump(game));
        game.eng.RunFrames(5);
        EXPECT_FALSE(cue()->ActiveInHierarchy());
        // A hidden cue alone could also mean that an answer was found and not shown. Asking the
        // watch itself tells the two apart.
        auto* watch = Game::Run()->gameObject().GetComponent<NoWinWatch>();
        ASSERT_NE(watch, nullptr);
        EXPECT_FALSE(watch->Answer().has_value()) << "nothing is proved while the switch is off";
        game.eng.RunFrames(30);
    }
    // These settings are static and would outlive the first Game. They are cleared so that the
    // value found after the restart must come from the save file.
    LanguageSetting::ResetForTests();
    LanguageSetting::ApplySaved("");
    Game again;
    ASSERT_TRUE(again.started);
    EXPECT_FALSE(LanguageSetting::Current().noWinCue);
    again.OpenPage(again.UI()->PageView(UIPage::MainMenu), "SettingBtn", UIPage::Setting);
    EXPECT_TRUE(Shown(Game::Settings(), "NoWinCue_Close"));
}

// Two rules about closing the page: the mask is taken down on opening, whatever was up before, and
// events raised while the page is closed do not reach it.
TEST_F(GamePlaySettingTest, TheMaskIsHiddenOnReopenAndTheClosedPageHearsNoEvents) {
    Game game;
    ASSERT_TRUE(game.started);
    game.StartLevel();
    GamePlayView* play = Game::Play();
    EXPECT_EQ(play->LevelText->Text(), "1-1");
    EXPECT_NE(play->ChapterIcon->sprite, nullptr);
    auto& bus = Tovrin::Core::EventManager::Instance();
    bus.Trigger(Tovrin::Core::GameEvent::kEventGamePlayMask, true);
    EXPECT_TRUE(play->Mask->ActiveSelf());
    // The mask up stops the keys as it stops presses.
    game.OpenPage(play, "SettingBtn", UIPage::Setting);
    // Both events are raised with the settings page open. Had the gameplay page been listening,
    // the label would read 9-9 when it comes back.
    bus.Trigger(Tovrin::Core::GameEvent::kEventLevelName, std::string("9-9"));
    bus.Trigger(Tovrin::Core::GameEvent::kEventGamePlayMask, true);
    game.OpenPage(Game::Settings(), "CloseBtn", UIPage::GamePlay);
    EXPECT_FALSE(play->Mask->ActiveSelf()) << "hidden on every opening";
    EXPECT_EQ(play->LevelText->Text(), "1-1") << "closed, it did not listen";

    // After a change of language the label shows the same level.
    engine::Localization::SetSelectedLocale("zh-Hans");
    game.eng.RunFrames(30);
    EXPECT_EQ(play->LevelText->Text(), "1-1");
    EXPECT_EQ(play->levelName, "1-1");
    // Shows that the language really did change, since the level label reads the same in both
    // languages.
    EXPECT_EQ(FindNamed(Game::Named(play, "UndoBtn"), "Text")->GetComponent<engine::TextLabel>()->Text(), "撤销");
}

TEST_F(GamePlaySettingTest, KeysActLikeTheButtonsAndWaitForTheMaskAndPopups) {
    Game game;
    ASSERT_TRUE(game.started);
    game.StartLevel();
    // The picked piece is the witness in this test: as long as it stays picked, the key press has
    // not restarted the board.
    auto selected = [] { return Game::Run()->BeforeNode() != nullptr; };
    game.eng.GetInput().QueueTapObject(BoardOpener::Cell({0, 0}));
    game.eng.RunFrames(2);
    ASSERT_TRUE(selected());

    // The mask up: the restart key does nothing.
    auto& bus = Tovrin::Core::EventManager::Instance();
    bus.Trigger(Tovrin::Core::GameEvent::kEventGamePlayMask, true);
    game.Key(engine::KeyCode::R);
    EXPECT_TRUE(selected());
    bus.Trigger(Tovrin::Core::GameEvent::kEventGamePlayMask, false);
    // This board has no recorded solution: its hint button is hidden, and so the key does nothing.
    EXPECT_FALSE(Game::Named(Game::Play(), "TipBtn")->ActiveSelf());
    game.Key(engine::KeyCode::H);
    // Neither trace of a hint may appear: the run stays open to moves and the overview popup stays
    // shut.
    EXPECT_TRUE(Game::Run()->CanPlay);
    EXPECT_FALSE(game.UI()->PopupView(UIPopup::TipOverview)->gameObject().ActiveSelf());
    // A popup over the page: nothing either; Escape closes it.
    game.UI()->OpenUIPopup(UIPopup::TipOverview);
    game.eng.RunFrames(60);
    game.Key(engine::KeyCode::R);
    EXPECT_TRUE(selected());
    // With a popup open, Escape closes that popup and stops there. The page beneath must still be
    // the gameplay page, although Escape on the bare page would leave it.
    game.Key(engine::KeyCode::Escape);
    game.eng.RunFrames(60);
    EXPECT_FALSE(game.UI()->PopupView(UIPopup::TipOverview)->gameObject().ActiveSelf());
    EXPECT_EQ(game.UI()->CurrentPage(), UIPage::GamePlay);
    game.Key(engine::KeyCode::R);
    EXPECT_TRUE(selected()) << "no jump made yet: restart is disabled, and so is its key";
    game.eng.GetInput().QueueTapObject(BoardOpener::Cell({0, 0})); // drops the selection
    game.eng.RunFrames(2);
    ASSERT_FALSE(selected());

    // A jump, then the undo key takes it back once it is over.
    for (NodePosition cell : {NodePosition{0, 0}, NodePosition{2, 0}}) {
        // The first tap picks the piece and the second names its landing cell. On this board that
        // jump wins, so the game-over popup follows.
        game.eng.GetInput().QueueTapObject(BoardOpener::Cell(cell));
        game.eng.RunFrames(2);
    }
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->IsPopupRecorded(UIPopup::GameOver); }));
    game.eng.RunFrames(60);
    game.Key(engine::KeyCode::Z);
    // One piece is left after the jump, and an undo would make it two. The count therefore shows
    // whether the key got through.
    EXPECT_EQ(Game::Run()->RemainingCount(), 1u) << "the game-over popup covers the page";
    game.Key(engine::KeyCode::Escape);
    EXPECT_TRUE(game.UI()->IsPopupRecorded(UIPopup::GameOver)) << "it has no close button to stand for";
    // Closed from code, as Escape has just been shown to leave this popup open.
    game.UI()->CloseAllUIPopup();
    game.eng.RunFrames(2);
    game.Key(engine::KeyCode::Z);
    EXPECT_EQ(Game::Run()->RemainingCount(), 2u);
    // Escape on the page is its back button: the level select.
    game.Key(engine::KeyCode::Escape);
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->CurrentPage() == UIPage::LevelSelect; }));
}

// Plays the same winning jump twice on one level, first by dragging and then with the keys alone,
// with a restart between them.
TEST_F(GamePlaySettingTest, ADragAndTheKeyboardCursorEachPlayTheWinningJump) {
    Game game;
    ASSERT_TRUE(game.started);
    game.StartLevel();
    // Down on the piece, up over the landing cell.
    game.eng.GetInput().QueuePressObject(BoardOpener::Cell({0, 0}));
    // The press needs a frame of its own, so that the piece is picked before the release arrives.
    game.eng.RunFrames(1);
    ASSERT_NE(Game::Run()->BeforeNode(), nullptr);
    game.eng.GetInput().QueueReleaseObject(BoardOpener::Cell({2, 0}));
    game.eng.RunFrames(1);
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->IsPopupRecorded(UIPopup::GameOver); }));
    EXPECT_EQ(Game::Run()->RemainingCount(), 1u);
    game.UI()->CloseAllUIPopup();
    // Puts both pieces back, since the keyboard part needs the board as it was at the start.
    game.Tap(Game::Play(), "RestartBtn");
    game.eng.RunFrames(2);

    auto* cursor = game.UI()->gameObject().GetComponent<BoardCursor>();
    ASSERT_NE(cursor, nullptr);
    // The cursor has no cell until an arrow key is pressed, so dragging and tapping have not
    // brought it up.
    EXPECT_FALSE(cursor->Cell());
    game.Key(engine::KeyCode::Left);
    // The first arrow only shows the cursor and does not move it. In a row of three it stands at
    // column 1; the second Left takes it to 0, and the third leaves it there.
    ASSERT_EQ(cursor->Cell(), NodePosition(1, 0)) << "the first arrow shows it in the middle";
    ASSERT_NE(cursor->CursorObject(), nullptr);
    EXPECT_TRUE(cursor->CursorObject()->ActiveInHierarchy());
    // The cursor's picture hangs under the cell it marks, so its parent tells where it is drawn.
    EXPECT_EQ(cursor->CursorObject()->Parent(), BoardOpener::Cell({1, 0}));
    game.Key(engine::KeyCode::Left);
    game.Key(engine::KeyCode::Left); // stops at the edge
    EXPECT_EQ(cursor->Cell(), NodePosition(0, 0));
    // Return acts on the cell under the cursor like a tap: here it picks the piece at column 0,
    // and below, after two steps right, it lands on column 2.
    game.Key(engine::KeyCode::Return);
    ASSERT_NE(Game::Run()->BeforeNode(), nullptr);
    game.Key(engine::KeyCode::Right);
    game.Key(engine::KeyCode::Right);
    EXPECT_EQ(cursor->CursorObject()->Parent(), BoardOpener::Cell({2, 0}));
    game.Key(engine::KeyCode::Return);
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->IsPopupRecorded(UIPopup::GameOver); }));
    EXPECT_EQ(Game::Run()->RemainingCount(), 1u);
}

#if defined(QUORBEL_DEV_LOGGING)
// There are two chapters of two levels here. Half of them is one chapter, so chapter 0 is open up
// to its last level, index 1. All of them opens chapter 1 up to its last level as well.
TEST_F(GamePlaySettingTest, TheUnlockButtonsWriteTheSaveFile) {
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenPage(game.UI()->PageView(UIPage::MainMenu), "SettingBtn", UIPage::Setting);
    game.Tap(Game::Settings(), "UnlockHalfBtn");
    // A reference, so the checks after the second press read the changed data without fetching it
    // again.
    auto& slot = GameSaveSystem::Instance().UserSlotData();
    EXPECT_EQ(slot.PlayerGlobalData.UnlockChapterIndex, 0);
    EXPECT_EQ(slot.PlayerGlobalData.GetChapterUnlockLevel(0), 1);
    game.Tap(Game::Settings(), "UnlockAllBtn");
    game.eng.RunFrames(30);
    EXPECT_EQ(slot.PlayerGlobalData.UnlockChapterIndex, 1);
    EXPECT_EQ(slot.PlayerGlobalData.GetChapterUnlockLevel(1), 1);
    EXPECT_NE(SaveText().find("\"UnlockChapterIndex\":1"), std::string::npos) << SaveText();
}
#else
TEST_F(GamePlaySettingTest, AReleaseBuildHasNoUnlockButtons) {
    Game game;
    ASSERT_TRUE(game.started);
    // The buttons must not exist at all, and a button that was merely hidden would still be found
    // by its name.
    EXPECT_EQ(Game::Named(Game::Settings(), "UnlockAllBtn"), nullptr);
    EXPECT_EQ(Game::Named(Game::Settings(), "UnlockHalfBtn"), nullptr);
}
#endif

// The unlock of the developer buttons on save data alone, for catalogues of 5 and 7 chapters.
struct UnlockCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::size_t chapters;
    bool half;
    std::int32_t lastUnlocked; // -1: none visited
};

class SettingUnlock : public ::testing::TestWithParam<UnlockCase> {};

// Works on plain data without an engine or a page. Each chapter opened must be unlocked to its
// last level and have hint records for twenty levels, while the chapters after it stay untouched.
TEST_P(SettingUnlock, VisitsTheChaptersWithTheirLastLevelsAndTwentyHintRecords) {
    const UnlockCase& c = GetParam();
    std::vector<std::int32_t> counts;
    // Gives chapters 3, 4, 5 levels and so on. No two are alike, so using another chapter's count
    // would show.
    for (std::size_t i = 0; i < c.chapters; ++i) counts.push_back(static_cast<std::int32_t>(3 + i));
    Tovrin::Core::PlayerGlobalData progress;
    progress.UnlockLevelList() = {0}; // a new player's progress: level 0 of chapter 0
    Tovrin::Core::TipData tips;
    tips.UnlockLevelTip(0, 1); // a record already there: raised by one
    // UnlockCount turns the size of the catalogue and the choice of half or all into a number of
    // chapters, and UnlockChapters then opens that many from the first on.
    SettingView::UnlockChapters(progress, tips, counts, SettingView::UnlockCount(counts.size(), c.half));
    // With nothing to open, the expected last chapter is -1, but the index stays at a new player's
    // 0.
    EXPECT_EQ(progress.UnlockChapterIndex, std::max(0, c.lastUnlocked));
    for (std::int32_t chapter = 0; chapter <= c.lastUnlocked; ++chapter) {
        // Levels count from 0, so a chapter of 4 levels is open to its end at 3.
        EXPECT_EQ(progress.GetChapterUnlockLevel(chapter), counts[static_cast<std::size_t>(chapter)] - 1);
        // Twenty records are made whatever the chapter's real number of levels, even for the first
        // with 3. The record that was there before is not set to 20 but raised from 0 to 1.
        for (std::int32_t level = 0; level < 20; ++level)
            EXPECT_EQ(tips.GetLevelTipUnlockedNum(chapter, level), chapter == 0 && level == 1 ? 1 : 20);
        EXPECT_EQ(tips.GetLevelTipUnlockedNum(chapter, 20), -1) << "twenty levels, no more";
    }
    // The number of chapters opened, and also the index of the first one left alone. For -1 it is
    // 0, yet the list keeps the one entry it started with, hence the minimum of 1.
    const auto next = static_cast<std::size_t>(c.lastUnlocked + 1);
    EXPECT_EQ(progress.UnlockLevelList().size(), std::max<std::size_t>(next, 1)) << "no chapter past the visited";
    // No record reads as -1, which is different from a record that stands at 0.
    EXPECT_EQ(tips.GetLevelTipUnlockedNum(c.lastUnlocked + 1, 0), -1);
}

// Half is rounded down: 5 chapters give 2, so the last is index 1, and 7 give 3, so the last is
// index 2. Half of a single chapter is none at all, which is the -1 case.
INSTANTIATE_TEST_SUITE_P(Catalogues, SettingUnlock,
                         ::testing::Values(UnlockCase{"AllOfFive", 5, false, 4}, UnlockCase{"HalfOfFive", 5, true, 1},
                                           UnlockCase{"AllOfSeven", 7, false, 6}, UnlockCase{"HalfOfSeven", 7, true, 2},
                                           UnlockCase{"HalfOfOne", 1, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
