// The game manager through the real game, play and tip scenes, headless: start-up, level starts,
// wins with their unlocks and saves, moving on, music, the level label, and a restart of the game.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/AssetReadLog.h"
#include "board/LevelRunManager.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetService.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Toast.h"
#include "flow/GM.h"
#include "flow/GameManager.h"
#include "flow/SplashScreen.h"
#include "hints/GraphTipManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/BoardOpener.h"
#include "scenes/GameScene.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FindNamed.h"
#include "tests/support/TempAssetRoot.h"
#include "ui/GamePlayView.h"
#include "ui/LevelItem.h"
#include "ui/LevelSelectView.h"
#include "ui/UIManager.h"

namespace {

using Tovrin::Core::GameSaveSystem;

// Frames any one step of the flow may take (fog, clips, loads).
constexpr int kFrames = 600;

// Two pieces and a gap: (0, 0) jumps over (1, 0) to (2, 0) and wins.
std::string Board(bool startWord) {
    // The first literal is wrapped in a std::string because two plain character pointers cannot be
    // joined with +. Both words stay in the text either way; only the flag differs.
    return std::string(R"({"Row": 1, "Column": 3, "IsEnableStartWord": )") + (startWord ? "true" : "false") +
           R"(, "StartWord": "start_word", "WinWord": "win_word", "gridNodes": [
      {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"},
      {"Position": {"X": 2, "Y": 0}, "Status": "Empty"}]})";
}

// Copies of the shipped sprites, texts and sounds (links would lead outside the assets folder),
// with a small catalogue of its own: chapter 1 of three levels, chapter 2 of two, chapter 3 of
// one, each with its own music.
class SmallGameAssets {
public:
    SmallGameAssets() {
        root.CopyShippedMedia();
        root.Write("boards/start.json", Board(true));
        root.Write("boards/quiet.json", Board(false));
        root.Write("chapters/c1.json", R"({"BGM": "audio/music/chapter1.ogg",
            "GridGraphList": ["boards/start.json", "boards/quiet.json", "boards/start.json"]})");
        root.Write("chapters/c2.json", R"({"BGM": "audio/music/chapter2.ogg",
            "GridGraphList": ["boards/quiet.json", "boards/quiet.json"]})");
        root.Write("chapters/c3.json", R"({"BGM": "audio/music/chapter3.ogg", "GridGraphList": ["boards/quiet.json"]})");
        root.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [
          {"AssetReferenceChapter": "chapters/c1.json", "ChapterNameKey": "chapter1_name", "LevelCount": 3,
           "ChapterIcon": "sprites/chapters/chapter1.svg"},
          {"AssetReferenceChapter": "chapters/c2.json", "ChapterNameKey": "chapter2_name", "LevelCount": 2,
           "ChapterIcon": "sprites/chapters/chapter2.svg"},
          {"AssetReferenceChapter": "chapters/c3.json", "ChapterNameKey": "chapter3_name", "LevelCount": 1,
           "ChapterIcon": "sprites/chapters/chapter3.svg"}]})");
        root.Write("chapters/fewest.json", R"({"1-1": 1, "1-2": 1, "1-3": 1, "2-1": 1, "2-2": 1, "3-1": 1})");
    }

    // Replaces or adds an asset file.
    void Write(const std::string& key, const std::string& text) { root.Write(key, text); }

private:
    testsupport::TempAssetRoot root;
};

// A data folder of its own, kept across the engines of one test.
class TempDataFolder {
public:
    // The random name keeps test runs on one machine apart. The folder belongs to the test and not
    // to a Game, so a second Game in the same test finds the first one's save.
    TempDataFolder() {
        std::random_device rd;
        mPath = std::filesystem::temp_directory_path() / ("quorbel_gm_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(mPath);
        engine::DataFolder::SetOverride(mPath);
    }
    ~TempDataFolder() {
        std::error_code ec;
        // The overload with an error code does not throw when a file cannot be removed; an
        // exception leaving a destructor would end the whole test program.
        std::filesystem::remove_all(mPath, ec);
    }
    std::filesystem::path SaveFile() const { return mPath / "QuorbelV0-0.json"; }
    // The save file's bytes, or nothing when there is none.
    std::optional<std::string> SaveBytes() const {
        // Binary mode keeps line ends untouched, so two results can be compared byte for byte. A
        // missing file gives no value, which differs from an empty file.
        std::ifstream in(SaveFile(), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path mPath;
};

using testsupport::FindNamed;

// One run of the game: an engine with the game scene loaded and started.
class Game {
public:
    Game() {
        GameSaveSystem::Instance().ResetForTests(); // a fresh process
        engine::Audio::SetDevice(nullptr);
        RegisterGameScene();
        // As a window starts it: no frame is shown until the main menu is.
        eng.HoldPresenting(SplashScreen::kFirstScreenHoldSeconds);
        engine::Task<std::uint64_t> load = eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey));
        Tovrin::Core::IAsyncHelper::Wrapper(load);
        started = eng.RunUntil(
            [this] {
                const bool menu = UI() && UI()->CurrentPage() == UIPage::MainMenu;
                heldUntilTheMenu = heldUntilTheMenu && eng.PresentingHeld() != menu;
                return menu;
            },
            kFrames);
    }
    bool heldUntilTheMenu = true; // held in every frame before the menu's, not in the menu's
    ~Game() { eng.NotifyApplicationQuit(); }

    static UIManager* UI() { return UIManager::Instance(); }
    static GameManager& GM() { return *GameManager::Instance(); }
    static LevelRunManager* Run() { return GameManager::Instance()->LevelRun(); }

    // Taps the named button of a view: pressed in one frame, clicked in the next.
    void Tap(UIBase* view, const std::string& name) {
        // A failed ASSERT in a helper leaves only the helper. The test goes on, so later steps may
        // report failures that follow from this one.
        ASSERT_NE(view, nullptr);
        engine::GameObject* button = FindNamed(&view->gameObject(), name);
        ASSERT_NE(button, nullptr) << name;
        eng.GetInput().QueueTapObject(button);
        eng.RunFrames(2);
    }
    bool RunUntil(const std::function<bool()>& condition) { return eng.RunUntil(condition, kFrames); }

    // Main menu -> level select.
    void OpenLevelSelect() {
        Tap(UI()->PageView(UIPage::MainMenu), "StartBtn");

        ASSERT_TRUE(RunUntil([] { return UI()->CurrentPage() == UIPage::LevelSelect; }));
        eng.RunFrames(60); // its opening clip ends
    }
    bool Playable() { return GM().IsPlayingGame && !GM().IsReadying() && Run() && Run()->CanPlay && !Run()->Busy; }
    // From the level select: the chapter's button, then the level's.
    void StartLevel(int chapter, int level) {
        UIBase* select = UI()->PageView(UIPage::LevelSelect);
        if (GM().CurrentChapterIndex != chapter) Tap(select, "Chapter_" + std::to_string(chapter + 1));
        Tap(select, "Level_" + std::to_string(level + 1));
        ASSERT_TRUE(RunUntil([this] { return Playable(); }));
    }
    // Plays the small board's one winning jump with real presses.
    void WinLevel() {
        for (NodePosition cell : {NodePosition{0, 0}, NodePosition{2, 0}}) {
            engine::GameObject* object = BoardOpener::Cell(cell);
            ASSERT_NE(object, nullptr) << cell.ToString();
            eng.GetInput().QueueTapObject(object);
            eng.RunFrames(2);
        }
        ASSERT_TRUE(RunUntil([] { return UI()->IsPopupRecorded(UIPopup::GameOver); }));
        eng.RunFrames(30); // the save's write settles
    }
    void Next() { Tap(UI()->PopupView(UIPopup::GameOver), "NextBtn"); }
    // The chapter end (or after the last chapter the closing screen) shown after the win popup,
    // or nullptr.
    static engine::GameObject* ShownChapterEnd() {
        for (const char* name : {"ChapterPopupView", "EndingPopupView"})
            if (engine::GameObject* view = FindNamed(&UI()->Popup->Owner(), name); view && view->ActiveSelf())
                return view;
        return nullptr;
    }
    // The music clips started so far, in order.
    static std::vector<engine::RecordingAudioDevice::Playback> Music() {
        std::vector<engine::RecordingAudioDevice::Playback> music;
        for (const auto& playback : engine::Audio::Recording()->Playbacks())
            if (playback.loop) music.push_back(playback);
        return music;
    }
    const Tovrin::Core::PlayerGlobalData& Progress() { return GameSaveSystem::Instance().UserSlotData().PlayerGlobalData; }

    engine::Engine eng;
    bool started = false;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen size and language are shared by the whole process. They are set before a test
        // creates its Game, and TearDown resets them so that the next test does not inherit them.
        engine::Screen::SetSize(900, 1950);
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
    }
    void TearDown() override {
        // A Game is a local of the test body, so it is already gone here and no scene still uses
        // the assets being released.
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::Screen::Reset();
    }
    SmallGameAssets assets;
    TempDataFolder data;
};

TEST_F(GameManagerTest, FirstStartWithoutASaveFileReachesTheMainMenuAsTheDefaultUser) {
    ASSERT_FALSE(data.SaveBytes());
    Game game;
    ASSERT_TRUE(game.started);
    EXPECT_TRUE(game.heldUntilTheMenu) << "the window's first frame after start-up is the main menu";
    EXPECT_EQ(engine::Engine::Current().TargetFrameRate(), GameManager::kTargetFrameRate);
    const auto& document = GameSaveSystem::Instance().Document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(GameSaveSystem::Instance().UserData().UserName, "Default_UserName");
    EXPECT_EQ(game.Progress().GetChapterUnlockLevel(0), 0);
    EXPECT_EQ(game.UI()->CurrentPage(), UIPage::MainMenu);
    EXPECT_FALSE(game.GM().bLoadedLevelScene) << "the board scenes wait for the first level";
    EXPECT_EQ(engine::Engine::Current().Scenes().FindByKey("scenes/play"), nullptr);
}

// The scenes open under a key.
int OpenScenes(const std::string& key) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise. Counting shows a scene that was loaded
    // twice, which a lookup of one scene by key would not.
    for (engine::Scene* scene : engine::Engine::Current().Scenes().OpenScenes()) count += scene->Key() == key;
    return count;
}

// What the level-name event carried.
struct LevelNames {
    // Static because the handler is a plain function without an object to write to. The
    // constructor empties both lists, since they would otherwise keep the entries of an earlier
    // test.
    static inline std::vector<std::string> labels;
    static inline std::vector<const engine::Sprite*> icons;
    static void OnHandler(const Tovrin::Core::EventArg& arg) {
        labels.push_back(arg.Get<std::string>(0));
        icons.push_back(arg.Get<const engine::Sprite*>(1));
    }
    LevelNames() {
        labels.clear();
        icons.clear();
        Tovrin::Core::EventManager::Instance().Binding(Tovrin::Core::GameEvent::kEventLevelName, Listener());
    }
    ~LevelNames() { Tovrin::Core::EventManager::Instance().Unbinding(Tovrin::Core::GameEvent::kEventLevelName, Listener()); }
    // Binding and unbinding both build their listener here from the same function, so the
    // destructor removes just what the constructor added and no event reaches the handler after
    // the test.
    static Tovrin::Core::Listener Listener() { return Tovrin::Core::Listener(&OnHandler); }
};

TEST_F(GameManagerTest, LevelStartsLoadTheBoardScenesOnceAndNameTheLevel) {
    Game game;
    ASSERT_TRUE(game.started);
    LevelNames names;
    // Unlocked before the level select opens, because the page shows the progress as it stood on
    // opening.
    GameSaveSystem::Instance().UserSlotData().PlayerGlobalData.UnLockChapter(1);
    game.OpenLevelSelect();
    game.StartLevel(1, 0);
    EXPECT_EQ(game.UI()->CurrentPage(), UIPage::GamePlay);
    EXPECT_EQ(OpenScenes("scenes/play"), 1);
    EXPECT_EQ(OpenScenes("scenes/tip"), 1);
    // Chapter index 1 and level index 0 read as 2-1 for the player. Comparing the whole list also
    // proves that the event was raised once for this start, and makes the icon lookup below valid.
    ASSERT_EQ(names.labels, std::vector<std::string>{"2-1"});
    EXPECT_NE(names.icons[0], nullptr) << "the chapter's icon comes with the label";
    game.WinLevel();
    game.Next();
    ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
    EXPECT_EQ(names.labels, (std::vector<std::string>{"2-1", "2-2"}));
    EXPECT_EQ(OpenScenes("scenes/play"), 1) << "moving on loads nothing again";
    // Both boards have three cells. Six nodes would mean that the first level's cells were still
    // there beside those of the second.
    EXPECT_EQ(game.Run()->GrideNodeList().size(), 3u);
}

TEST_F(GameManagerTest, EnteringALevelPastTheChaptersEndStartsItsFirstLevel) {
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenLevelSelect();
    game.GM().SelectChapter(0);
    // Called directly, since the level select has no button for an eighth level. The chapter has
    // three levels, so index 7 is past its end; the expected 0 is a return to the start and not a
    // remainder, as 7 modulo 3 would be 1.
    Tovrin::Core::IAsyncHelper::Wrapper(game.GM().ReadyPlayLevelByIndex(7));
    ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
    EXPECT_EQ(game.GM().CurrentLevelIndex, 0);
    // Compares addresses, not contents: the board in play has to be the chapter's own first board.
    // Comparing contents could not tell it from level 3, which uses the same file.
    EXPECT_EQ(&game.GM().CurrentGridGraph(), &game.GM().CurrentChapter()->GetGridGraphByIndex(0));
}

TEST_F(GameManagerTest, WinningTheFurthestOpenLevelUnlocksAndSavesWinningItAgainWritesNothing) {
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenLevelSelect();
    // May hold no value when nothing has been saved yet; comparing optionals covers that case too.
    const std::optional<std::string> before = data.SaveBytes();
    game.StartLevel(0, 0);
    game.WinLevel();
    // Level 0 was the furthest open one, so winning it moves the mark from 0 to 1.
    EXPECT_EQ(game.Progress().GetChapterUnlockLevel(0), 1);
    const std::optional<std::string> afterWin = data.SaveBytes();
    ASSERT_TRUE(afterWin);
    EXPECT_NE(afterWin, before);
    EXPECT_TRUE(game.GM().IsPlayingGame) << "a win leaves the level playing";

    // The restart button, and the same level won again: now an earlier one.
    game.Tap(game.UI()->PageView(UIPage::GamePlay), "RestartBtn");
    // WinLevel waits for this popup to be recorded. Were the first win's popup still there, the
    // second wait would end at once, before the level was really won.
    game.UI()->CloseUIPopup(UIPopup::GameOver);
    ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
    game.WinLevel();
    // The mark already stands at 1, beyond the level just won, so it stays and there is nothing to
    // save.
    EXPECT_EQ(game.Progress().GetChapterUnlockLevel(0), 1);
    EXPECT_EQ(data.SaveBytes(), afterWin) << "the save file was written again";
    EXPECT_EQ(game.Run()->RemainingCount(), 1u);
}

// Chapters count from zero. After chapter 0 the next one opens and becomes current, giving 1 and
// 1. Chapter 2 is the last of three, so there is nothing to open and both values stay 2.
struct ChapterEndCase {
    const char* name;
    int chapter;          // a chapter's last level is won
    int unlockedChapters; // the last unlocked chapter after the win
    int currentAfterNext; // the current chapter back on the level select
};

// Takes the assets, the data folder and the clean-up from the common fixture, and adds the case as
// a parameter.
class GameManagerChapterEnd : public GameManagerTest, public ::testing::WithParamInterface<ChapterEndCase> {};

TEST_P(GameManagerChapterEnd, LastLevelSavesAndNextLeadsBackToTheLevelSelect) {
    const ChapterEndCase c = GetParam();
    Game game;
    ASSERT_TRUE(game.started);
    auto& progress = GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
    progress.UnLockChapter(c.chapter);
    const int last = game.GM().GameLevelSettingSO->GetLevelCount_ByChapterIndex(c.chapter) - 1;
    progress.UnLockLevel(c.chapter, last);
    game.OpenLevelSelect();
    const std::optional<std::string> before = data.SaveBytes();
    game.StartLevel(c.chapter, last);
    game.WinLevel();
    EXPECT_EQ(progress.UnlockChapterIndex, c.unlockedChapters);
    if (c.unlockedChapters > c.chapter) {
        EXPECT_EQ(progress.GetChapterUnlockLevel(c.unlockedChapters), 0);
    }
    EXPECT_NE(data.SaveBytes(), before) << "the furthest level's win is saved, even with nothing to unlock";

    game.Next();
    // A chapter finished for the first time: its end comes first and leads on.
    // After the last chapter the closing screen leads to the main menu.
    const bool ending = c.unlockedChapters == c.chapter;
    engine::GameObject* end = Game::ShownChapterEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Name(), ending ? "EndingPopupView" : "ChapterPopupView");
    engine::GameObject* next = FindNamed(end, "NextBtn");
    ASSERT_NE(next, nullptr);
    game.eng.GetInput().QueueTapObject(next);
    game.eng.RunFrames(2);
    const UIPage after = ending ? UIPage::MainMenu : UIPage::LevelSelect;
    ASSERT_TRUE(game.RunUntil([after] { return Game::UI()->CurrentPage() == after; }));
    EXPECT_FALSE(end->ActiveSelf());
    EXPECT_EQ(game.GM().CurrentChapterIndex, c.currentAfterNext);
    EXPECT_EQ(game.GM().CurrentLevelIndex, 0);
    EXPECT_FALSE(game.GM().IsPlayingGame);
    EXPECT_FALSE(game.UI()->IsPopupRecorded(UIPopup::GameOver));
    if (ending) return;
    // Once the level select has opened, the board scenes and the chapters are let go.
    ASSERT_TRUE(game.RunUntil([] { return OpenScenes("scenes/play") == 0 && OpenScenes("scenes/tip") == 0; }));
    EXPECT_FALSE(game.GM().bLoadedLevelScene);
    EXPECT_EQ(game.GM().GameLevelSettingSO->ChapterLoadStatusList, std::vector<bool>(3, false));
}

// The case's own name becomes the end of the test name. It has to be unique and made of letters
// and digits, which is why the names are written without spaces.
INSTANTIATE_TEST_SUITE_P(Chapters, GameManagerChapterEnd,
                         ::testing::Values(ChapterEndCase{"FirstChapterOpensTheNext", 0, 1, 1},
                                           ChapterEndCase{"LastChapterStaysCurrent", 2, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Continue names the furthest open level not yet won, the level select opens on the chapter
// played last after a restart, and once every open level is won Continue goes to the last played.
TEST_F(GameManagerTest, ContinueAndTheLevelSelectFollowTheResultsAcrossARestart) {
    {
        Game game;
        ASSERT_TRUE(game.started);
        EXPECT_FALSE(game.GM().Results.Current().last.has_value()) << "a new player has played nothing";
        auto& progress = GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
        progress.UnLockChapter(1);
        game.OpenLevelSelect();
        game.StartLevel(1, 0);
        game.WinLevel(); // 2-1 won, 2-2 opened and saved
        EXPECT_EQ(game.GM().ContinueLevel(), (std::pair<int, int>{1, 1}));
        game.Next(); // 2-2 is played, then the game is closed
        ASSERT_TRUE(game.RunUntil([] { return Game::GM().Results.IsIdle() && Game::GM().IsPlayingGame; }));
        EXPECT_EQ(game.GM().Results.Current().last, (std::pair<int, int>{1, 1}));
    }
    Game game;
    ASSERT_TRUE(game.started);
    EXPECT_EQ(game.GM().CurrentChapterIndex, 1);
    game.OpenLevelSelect();
    EXPECT_EQ(static_cast<LevelSelectView*>(Game::UI()->PageView(UIPage::LevelSelect))->ShownChapter(), 1);
    EXPECT_EQ(game.GM().ContinueLevel(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(game.GM().Results.Best({1, 0}), 1);
    // 1-1 was never won: once 2-2 is, it is the furthest open level not yet won.
    game.StartLevel(1, 1);
    game.WinLevel();
    EXPECT_EQ(game.GM().ContinueLevel(), (std::pair<int, int>{2, 0})) << "2-2 opened chapter 3";
    game.GM().Results.RecordWin({2, 0}, 1);
    EXPECT_EQ(game.GM().ContinueLevel(), (std::pair<int, int>{0, 0}));
    game.GM().Results.RecordWin({0, 0}, 1);
    EXPECT_EQ(game.GM().ContinueLevel(), (std::pair<int, int>{1, 1})) << "every open level won: the last played";
    ASSERT_TRUE(game.RunUntil([] { return Game::GM().Results.IsIdle(); }));
}

TEST_F(GameManagerTest, MovingOnKeepsTheMusicWithoutFogAndANewChapterBringsItsOwn) {
    Game game;
    ASSERT_TRUE(game.started);
    std::vector<std::string> startWords;
    // Added before the first level starts, so the list would also show a word reported at that
    // start.
    game.GM().NextLevelStartWordHook.Add([&](const std::string& word) { startWords.push_back(word); });
    game.OpenLevelSelect();
    game.StartLevel(0, 0);
    ASSERT_EQ(game.Music().size(), 1u);
    EXPECT_EQ(game.Music()[0].clip, "audio/music/chapter1.ogg");

    // The loop variable is the index that Next should lead to: 1 after winning the first level, 2
    // after the second.
    for (int level = 1; level <= 2; ++level) {
        game.WinLevel();
        game.eng.RunFrames(60); // the level start's fog has cleared
        game.Next();
        ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
        EXPECT_EQ(game.GM().CurrentLevelIndex, level);
        EXPECT_FALSE(game.UI()->FogFlow->gameObject().ActiveSelf()) << "no fog between levels";
        EXPECT_FALSE(game.UI()->IsPopupRecorded(UIPopup::GameOver));
        // The winning jump was recorded as an operation. It must not carry over, or an undo would
        // act on a board that is no longer there.
        EXPECT_EQ(game.Run()->GetOperateCommandMgr().ValidOperateCount(), 0u);
    }
    ASSERT_EQ(game.Music().size(), 1u) << "the chapter's music plays on";
    // A playback without a stop time is still running. Together with the single entry above, this
    // shows that the clip was neither stopped nor started again.
    EXPECT_FALSE(game.Music()[0].stopTime);
    // Level 2 has no start word, level 3 has one.
    EXPECT_EQ(startWords, std::vector<std::string>{"start_word"});

    game.Tap(game.UI()->PageView(UIPage::GamePlay), "BackBtn");
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->CurrentPage() == UIPage::LevelSelect; }));
    EXPECT_TRUE(game.Music()[0].stopTime) << "the level select is quiet";
    // The page changes before the scenes are unloaded, so this needs a wait of its own. After it
    // the next level start has to load them again.
    ASSERT_TRUE(game.RunUntil([] { return Game::Run() == nullptr; })) << "the board scenes go";
    GameSaveSystem::Instance().UserSlotData().PlayerGlobalData.UnLockChapter(1);
    game.eng.RunFrames(60);
    // The level select is already open and still shows the old progress. Leaving for the main menu
    // and coming back makes it show the unlock.
    game.UI()->OpenUIPage(UIPage::MainMenu);
    game.eng.RunFrames(60);
    game.OpenLevelSelect(); // shows chapter 2 unlocked
    game.StartLevel(1, 0);
    // The list keeps finished playbacks, so the new chapter's music is the second entry and the
    // stopped first clip remains at index 0.
    ASSERT_EQ(game.Music().size(), 2u);
    EXPECT_EQ(game.Music()[1].clip, "audio/music/chapter2.ogg");
}

TEST_F(GameManagerTest, ProgressSurvivesQuittingAndStartingAgain) {
    {
        // The inner block ends the first run completely, quit notice included, before the second
        // begins. The two share nothing but the data folder.
        Game game;
        ASSERT_TRUE(game.started);
        game.OpenLevelSelect();
        game.StartLevel(0, 0);
        game.WinLevel();
    }
    Game again;
    ASSERT_TRUE(again.started);
    // The save system was reset when this Game was created, so the 1 can only have come from the
    // file.
    EXPECT_EQ(again.Progress().GetChapterUnlockLevel(0), 1);
    again.OpenLevelSelect();
    again.StartLevel(0, 1); // its button is open now
    EXPECT_EQ(again.GM().CurrentLevelIndex, 1);
}

TEST_F(GameManagerTest, ASecondPressWhileALevelIsReadyingIsIgnored) {
    Game game;
    ASSERT_TRUE(game.started);
    int boards = 0;
    // Counts the boards that become ready. A second start that slipped through would raise it to 2
    // even if the screen looked the same.
    game.GM().BoardReadyHook.Add([&](const GridGraph&) { ++boards; });
    game.OpenLevelSelect();
    UIBase* select = game.UI()->PageView(UIPage::LevelSelect);
    engine::GameObject* level = FindNamed(&select->gameObject(), "Level_1");
    ASSERT_NE(level, nullptr);
    // A double press: the second click lands while the first level is still coming up.
    game.eng.GetInput().QueueTapObject(level);
    // Each tap takes one frame to press and one to click, so the two queued taps spread over four
    // frames: press, click, press, click.
    game.eng.GetInput().QueueTapObject(level);
    game.eng.RunFrames(3); // first click, second press
    // The double press tests something only if the first start is still under way when the second
    // click arrives, so that is made sure of first.
    ASSERT_TRUE(game.GM().IsReadying());
    game.eng.Step(); // second click
    EXPECT_TRUE(game.GM().IsReadying());
    ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
    // Leaves time for a wrongly accepted second start to show itself before the counts are
    // checked.
    game.eng.RunFrames(30);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(OpenScenes("scenes/play"), 1);
    EXPECT_EQ(OpenScenes("scenes/tip"), 1);
    EXPECT_EQ(game.Run()->GrideNodeList().size(), 3u);
}

TEST_F(GameManagerTest, GameplayButtonsPauseResumeRestartAndUndoOnlyWhenNotBusy) {
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenLevelSelect();
    game.StartLevel(0, 0);
    UIBase* gameplay = game.UI()->PageView(UIPage::GamePlay);
    game.eng.RunFrames(60);

    // Settings pause the level; their close button comes back to it and play resumes.
    game.Tap(gameplay, "SettingBtn");
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->CurrentPage() == UIPage::Setting; }));
    EXPECT_FALSE(game.Run()->CanPlay);
    game.eng.RunFrames(60);
    game.Tap(game.UI()->PageView(UIPage::Setting), "CloseBtn");
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->CurrentPage() == UIPage::GamePlay; }));
    EXPECT_TRUE(game.Run()->CanPlay);
    game.eng.RunFrames(60);

    // Paused, a restart allows play again. Before the first jump the button itself is disabled
    // (it would take nothing back), so the page's restart is asked for directly.
    game.GM().PauseGame(true);
    game.Tap(gameplay, "RestartBtn");
    EXPECT_FALSE(game.Run()->CanPlay) << "a disabled button does nothing";
    static_cast<GamePlayView*>(gameplay)->ResetBtn_OnClick();
    EXPECT_TRUE(game.Run()->CanPlay);

    // Undo while the jump is still playing does nothing: the jump completes and wins.
    game.eng.GetInput().QueueTapObject(BoardOpener::Cell({0, 0}));
    game.eng.RunFrames(2);
    game.eng.GetInput().QueueTapObject(BoardOpener::Cell({2, 0}));
    game.eng.RunFrames(2);
    ASSERT_TRUE(game.Run()->Busy);
    game.Tap(gameplay, "UndoBtn");
    ASSERT_TRUE(game.RunUntil([] { return Game::UI()->IsPopupRecorded(UIPopup::GameOver); }));
    EXPECT_EQ(game.Run()->RemainingCount(), 1u);
    EXPECT_EQ(game.Run()->GetOperateCommandMgr().ValidOperateCount(), 1u);
}

#if defined(QUORBEL_DEV_LOGGING)
TEST_F(GameManagerTest, TheReplayKeyRestartsTheLevelInDevelopmentBuilds) {
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenLevelSelect();
    game.StartLevel(0, 0);
    game.eng.GetInput().QueueTapObject(BoardOpener::Cell({0, 0}));
    game.eng.RunFrames(2);
    ASSERT_NE(game.Run()->BeforeNode(), nullptr);
    game.eng.GetInput().QueueKey(GM::kReplayKey, true);
    game.eng.Step();
    game.eng.GetInput().QueueKey(GM::kReplayKey, false);
    game.eng.Step();
    EXPECT_EQ(game.Run()->BeforeNode(), nullptr);
    EXPECT_EQ(game.Run()->GetOperateCommandMgr().ValidOperateCount(), 0u);
}
#endif

TEST_F(GameManagerTest, OneBoardOutsideTheChaptersPlaysWithoutUnlockingOrSaving) {
    Game game;
    ASSERT_TRUE(game.started);
    const std::optional<std::string> before = data.SaveBytes();
    GridGraph board;
    board.Row = 1;
    board.Column = 3;
    for (int x = 0; x < 3; ++x) {
        GridNode node;
        node.Position = {x, 0};
        // Cells 0 and 1 hold pieces and cell 2 is the gap, the same layout as the asset board, so
        // the jump in WinLevel works here too.
        node.Status = x < 2 ? GridStatus::Busy : GridStatus::Empty;
        board.gridNodes.push_back(node);
    }
    auto playing = game.GM().PlayBoard(board);
    ASSERT_TRUE(game.RunUntil([&] { return playing.IsDone(); }));
    playing.Result();
    EXPECT_EQ(game.UI()->CurrentPage(), UIPage::GamePlay);
    game.WinLevel();
    EXPECT_EQ(game.Progress().GetChapterUnlockLevel(0), 0);
    EXPECT_EQ(data.SaveBytes(), before);
    // Music is named by a chapter, and this board belongs to none.
    EXPECT_TRUE(game.Music().empty());
}

// A chapter whose first and third boards cannot be read: the first press on level 1 says so
// on screen and marks it, the level after it is open, and a win passes over the third.
TEST_F(GameManagerTest, ABoardThatCannotBeReadCostsOnlyItsLevel) {
    assets.Write("boards/broken.json", R"({"Row": "three"})");
    assets.Write("chapters/c1.json", R"({"BGM": "audio/music/chapter1.ogg", "GridGraphList":
        ["boards/broken.json", "boards/quiet.json", "boards/broken.json", "boards/quiet.json"]})");
    assets.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [
      {"AssetReferenceChapter": "chapters/c1.json", "ChapterNameKey": "chapter1_name", "LevelCount": 4}]})");
    testsupport::CapturedLog log;
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenLevelSelect();
    UIBase* select = game.UI()->PageView(UIPage::LevelSelect);
    auto status = [&](int level) {
        return FindNamed(&select->gameObject(), "Level_" + std::to_string(level + 1))
            ->GetComponent<LevelItem>()
            ->Status();
    };
    EXPECT_EQ(status(0), LevelItem::ItemStatus::unlocked) << "nothing is read before a level starts";
    game.Tap(select, "Level_1");
    game.eng.RunFrames(5);
    EXPECT_EQ(game.UI()->CurrentPage(), UIPage::LevelSelect);
    EXPECT_FALSE(game.GM().IsPlayingGame);
    EXPECT_EQ(engine::Toast::Text(), "This level could not be loaded. The other levels still play.");
    // One line per broken board, naming the file and the reader's reason.
    EXPECT_EQ(log.Count("boards/broken.json: Row: expected a whole number"), 2u);
    EXPECT_EQ(log.Count("level 1 of chapter \"chapters/c1.json\" cannot be played"), 1u);
    EXPECT_EQ(status(0), LevelItem::ItemStatus::unavailable);
    EXPECT_EQ(status(1), LevelItem::ItemStatus::unlocked);
    EXPECT_EQ(status(2), LevelItem::ItemStatus::unavailable);
    EXPECT_EQ(status(3), LevelItem::ItemStatus::locked);
    game.Tap(select, "Level_1"); // only says so again
    game.eng.RunFrames(5);
    EXPECT_FALSE(game.GM().IsPlayingGame);

    LevelNames names;
    game.StartLevel(0, 1);
    game.WinLevel();
    EXPECT_EQ(game.Progress().GetChapterUnlockLevel(0), 3);
    EXPECT_FALSE(game.GM().IsChapterLastLevel());
    game.Next();
    ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
    EXPECT_EQ(names.labels, (std::vector<std::string>{"1-2", "1-4"}));
    EXPECT_EQ(log.Count("boards/broken.json: Row"), 2u) << "each broken board is logged once per run";
}

// The names read under a folder ("boards/").
std::vector<std::string> ReadsUnder(const std::vector<std::string>& reads, const std::string& folder) {
    std::vector<std::string> under;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Order and repeated names are kept, as the tests count repeated reads.
    for (const std::string& name : reads)
        if (name.rfind(folder, 0) == 0) under.push_back(name);
    return under;
}

// Chapter 1's first and third level carry a recorded solution of two steps.
class GameManagerSolutionTest : public GameManagerTest {
protected:
    // The common set-up runs first. The files are then replaced before any Game exists, so the
    // game never meets the board without its solution.
    void SetUp() override {
        GameManagerTest::SetUp();
        std::string board = Board(true);
        // Position 1 is just behind the opening brace, so the field becomes the first of the
        // object: {"RecordChessPlan": "records/start.json", "Row": 1, and so on.
        board.insert(1, R"("RecordChessPlan": "records/start.json", )");
        assets.Write("boards/start.json", board);
        assets.Write("records/start.json", kRecord);
    }
    // The first step is the piece to pick up at (0, 0), the second the cell it lands on at (2, 0).
    // Each step makes one hint, hence the two entries expected below.
    static constexpr const char* kRecord = R"({"recordPoints": [
        {"gridNodes": [{"Position": {"X": 0, "Y": 0}, "Status": "Busy", "Tip": "Tag"}]},
        {"gridNodes": [{"Position": {"X": 2, "Y": 0}, "Status": "Busy"}]}]})";

    static GraphTipManager& Tips() { return *GraphTipManager::Instance(); }
    // The hint list is not recorded by the UI manager: it is open while its view is shown.
    static bool HintsShown() { return Game::UI()->PopupView(UIPopup::TipOverview)->gameObject().ActiveInHierarchy(); }
    // The hint button, the list open with its entries made, and back to the level.
    static void OpenHints(Game& game) {
        game.Tap(game.UI()->PageView(UIPage::GamePlay), "TipBtn");
        ASSERT_TRUE(game.RunUntil([] { return HintsShown(); }));
        game.eng.RunFrames(150); // an entry a second
    }
    static void CloseHints(Game& game) {
        game.Tap(game.UI()->PopupView(UIPopup::TipOverview), "CloseBtn");
        // Waits for both: the list is hidden and the level accepts moves again, so the caller can
        // tap the board or a button straight away.
        ASSERT_TRUE(game.RunUntil([&] { return !HintsShown() && game.Playable(); }));
    }
    static std::size_t Entries(Game& game) {
        std::size_t shown = 0;
        // Looks for four entries although two are expected, so surplus ones would be counted.
        // Entries that are absent or hidden add nothing.
        for (int i = 0; i < 4; ++i)
            if (engine::GameObject* entry = FindNamed(&game.UI()->PopupView(UIPopup::TipOverview)->gameObject(),
                                                      "TipUnit_" + std::to_string(i)))
                shown += entry->ActiveInHierarchy();
        return shown;
    }
};

TEST_F(GameManagerSolutionTest, TheLevelListReadsNoBoardALevelStartNoSolutionAndTheHintsReadItOnce) {
    // Created before the Game so that it records the start-up reads as well. Take hands out the
    // names gathered so far and empties the log, so each check covers just the steps since the
    // last one.
    AssetReadLog reads;
    Game game;
    ASSERT_TRUE(game.started);
    GameSaveSystem::Instance().UserSlotData().PlayerGlobalData.UnLockChapter(1);
    game.OpenLevelSelect();
    EXPECT_EQ(ReadsUnder(reads.Take(), "boards/"), std::vector<std::string>{}) << "start-up and the level list";
    // The list is the catalogue's: three levels of chapter 1, only the first open; two of chapter 2.
    UIBase* select = game.UI()->PageView(UIPage::LevelSelect);
    // Asks for four buttons although the longest chapter has three levels, so a surplus one would
    // show. Hidden buttons are skipped, because going from chapter 1 to chapter 2 must leave two
    // on view.
    auto shownLevels = [&] {
        std::vector<std::string> levels;
        for (int l = 1; l <= 4; ++l) {
            engine::GameObject* level = FindNamed(&select->gameObject(), "Level_" + std::to_string(l));
            if (level && level->ActiveInHierarchy())
                levels.push_back(level->GetComponent<LevelItem>()->Status() == LevelItem::ItemStatus::locked ? "locked"
                                                                                                             : "open");
        }
        return levels;
    };
    EXPECT_EQ(shownLevels(), (std::vector<std::string>{"open", "locked", "locked"}));
    game.Tap(select, "Chapter_2");
    EXPECT_EQ(shownLevels(), (std::vector<std::string>{"open", "locked"}));
    game.Tap(select, "Chapter_1");
    EXPECT_EQ(reads.Take(), std::vector<std::string>{}) << "choosing chapters reads nothing";

    game.StartLevel(0, 0);
    // Kept in a variable because Take empties the log and two checks need the same names.
    std::vector<std::string> started = reads.Take();
    EXPECT_EQ(ReadsUnder(started, "records/"), std::vector<std::string>{}) << "a level start reads no solution";
    // A level start loads its whole chapter, not just the chosen board. The start board appears
    // twice because each entry of the chapter's list is read separately.
    EXPECT_EQ(ReadsUnder(started, "boards/"),
              (std::vector<std::string>{"boards/start.json", "boards/quiet.json", "boards/start.json"}));
    engine::GameObject* tipButton = FindNamed(&game.UI()->PageView(UIPage::GamePlay)->gameObject(), "TipBtn");
    ASSERT_NE(tipButton, nullptr);
    EXPECT_TRUE(tipButton->ActiveSelf()) << "the level has hints, though they are not read yet";
    // The count is still zero while the button shows, so the button cannot depend on it.
    EXPECT_EQ(Tips().GetTipCount(), 0);

    // The hints read the solution when they open, and keep it for the level: reopened, or the
    // level restarted, they read nothing again.
    OpenHints(game);
    // Compares all reads, not just those under the records folder: opening the hints must read
    // this one file and nothing else.
    EXPECT_EQ(reads.Take(), std::vector<std::string>{"records/start.json"});
    EXPECT_EQ(Tips().GetTipCount(), 2);
    EXPECT_EQ(Entries(game), 2u);
    CloseHints(game);
    game.Tap(game.UI()->PageView(UIPage::GamePlay), "RestartBtn");
    OpenHints(game);
    EXPECT_EQ(Entries(game), 2u);
    CloseHints(game);
    EXPECT_EQ(reads.Take(), std::vector<std::string>{});

    // The next level has no solution: no hint button, nothing read.
    game.WinLevel();
    game.Next();
    ASSERT_TRUE(game.RunUntil([&] { return game.Playable(); }));
    // The same button object as before: the page is kept between levels, and its button has to be
    // switched off for a board without a solution.
    EXPECT_FALSE(tipButton->ActiveSelf());
    EXPECT_EQ(ReadsUnder(reads.Take(), "records/"), std::vector<std::string>{});
}

TEST_F(GameManagerSolutionTest, ABrokenSolutionLetsTheLevelPlayAndIsNamedWhenTheHintsOpen) {
    // Well-formed text with a status that does not exist, so the fault lies in the content and is
    // found only when the solution is parsed.
    assets.Write("records/start.json", R"({"recordPoints": [{"gridNodes": [{"Status": "Purple"}]}]})");
    testsupport::CapturedLog log;
    Game game;
    ASSERT_TRUE(game.started);
    game.OpenLevelSelect();
    game.StartLevel(0, 0);
    EXPECT_EQ(log.Count("records/start.json"), 0u) << "nothing is said before the hints are asked for";

    OpenHints(game);
    // Stops the test when no such line exists, since the loop below would then check nothing and
    // pass.
    ASSERT_EQ(log.Count("records/start.json"), 1u);
    for (const auto& line : log.Lines()) {
        if (line.text.find("records/start.json") == std::string::npos) continue;
        EXPECT_EQ(line.level, engine::PlatformLog::Level::Error);
        // The file, the field, the reason and the board that refers to it.
        EXPECT_NE(line.text.find("recordPoints[0].gridNodes[0].Status"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("referred to by boards/start.json RecordChessPlan"), std::string::npos) << line.text;
    }
    // The list still opens and closes normally with a solution that cannot be read; it just has no
    // entries.
    EXPECT_EQ(Entries(game), 0u);
    CloseHints(game);

    // Mended, the next opening reads it: a failure is not kept. The level still plays to its win.
    assets.Write("records/start.json", kRecord);
    OpenHints(game);
    EXPECT_EQ(Entries(game), 2u);
    CloseHints(game);
    game.WinLevel();
    EXPECT_EQ(game.Progress().GetChapterUnlockLevel(0), 1);
}

} // namespace
