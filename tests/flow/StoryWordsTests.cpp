// The story words through the real game, play and tip scenes, headless: the switch, the start
// word once per arming, the random words in order with their pauses, the win word, and the end
// of the last chapter.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/LevelRunManager.h"
#include "core/IAsyncHelper.h"
#include "engine/AnimationPlayer.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "flow/GameManager.h"
#include "flow/GameOverPopupView.h"
#include "flow/RandomWordPopupView.h"
#include "flow/StartWordPopupView.h"
#include "flow/StoryManager.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/BoardOpener.h"
#include "scenes/GameScene.h"
#include "tests/support/FindNamed.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDataFolder.h"
#include "ui/GamePlayView.h"
#include "ui/UIManager.h"

namespace {

using Tovrin::Core::GameSaveSystem;

// The default frame limit of Until and the limit for reaching the main menu; at 60 frames to the
// second it is 15 seconds of game time.
constexpr int kFrames = 900;
// Turns the view's pause into frames at 60 to the second, so a five-second interval gives 300. The
// waits and the timing checks below are multiples of it and follow the view's constant.
constexpr int kIntervalFrames = static_cast<int>(RandomWordPopupView::IntervalSeconds * 60);

// Shipped entries of the level-word table, so the shown texts can be compared.
const std::vector<std::string> kWords = {"c1_l01_word1", "c1_l01_word2", "c1_l02_word1"};
// Both keys go into the story board and the quiet board alike; only the switch and the random list
// differ between the two.
constexpr const char* kStart = "c1_l01_start";
constexpr const char* kWin = "c1_l01_win";

// Two pieces and a gap: (0, 0) jumps over (1, 0) to (2, 0) and wins.
std::string Board(bool story) {
    // Joins the keys into the inside of a JSON array: the first gets only its opening quote, later
    // ones a comma before it, giving "c1_l01_word1", "c1_l01_word2", "c1_l02_word1".
    std::string words;
    for (const std::string& w : kWords) words += (words.empty() ? "\"" : ", \"") + w + "\"";
    // A quiet board still names its start word but has IsEnableStartWord false and an empty
    // RandomWords list, so a start word shown on it would mean the flag was ignored.
    return std::string(R"({"Row": 1, "Column": 3, "IsEnableStartWord": )") + (story ? "true" : "false") +
           R"(, "StartWord": ")" + kStart + R"(", "WinWord": ")" + kWin + R"(", "RandomWords": [)" +
           (story ? words : "") + R"(], "gridNodes": [
      {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"},
      {"Position": {"X": 2, "Y": 0}, "Status": "Empty"}]})";
}

// Copies of the shipped sprites, texts and sounds (links would lead outside the assets folder).
// Chapter 1: story, quiet, story. Chapter 2 (the last): quiet, story.
class StoryAssets {
public:
    // Runs before the engine is constructed, since the fixture declares this object first, so the
    // catalogue, chapters and boards are on disk before a scene loads.
    StoryAssets() {
        root.CopyShippedMedia();
        root.Write("boards/story.json", Board(true));
        root.Write("boards/quiet.json", Board(false));
        root.Write("chapters/c1.json", R"({"GridGraphList": ["boards/story.json", "boards/quiet.json", "boards/story.json"]})");
        root.Write("chapters/c2.json", R"({"GridGraphList": ["boards/quiet.json", "boards/story.json"]})");
        root.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [
          {"AssetReferenceChapter": "chapters/c1.json", "ChapterNameKey": "chapter1_name", "LevelCount": 3},
          {"AssetReferenceChapter": "chapters/c2.json", "ChapterNameKey": "chapter2_name", "LevelCount": 2}]})");
    }

private:
    testsupport::TempAssetRoot root;
};

using testsupport::FindNamed;

// Null until the game scene has created the manager, which is why SetUp tests the pointer before
// asking for the page. GM() below dereferences without a check and is for use after the main menu
// has appeared.
UIManager* UI() { return UIManager::Instance(); }
GameManager& GM() { return *GameManager::Instance(); }
LevelRunManager* LevelRun() { return GameManager::Instance()->LevelRun(); }
// Expected texts are looked up by key at run time, not written out, so rewording an entry does not
// break the tests. A missing entry could make both sides empty, hence the separate checks that the
// texts are not empty.
std::string LevelWord(const std::string& key) { return LocalizationManager::Instance()->GetLocalizedString_LevelWord(key); }
std::string SystemTx(const std::string& key) { return LocalizationManager::Instance()->GetLocalizedString_SystemTx(key); }

// Boots the real game scene to the main menu for each test, then drives it by queued taps while
// Frames records the words. The helpers use ASSERT, which on failure leaves only the helper: the
// calling test carries on.
class StoryWordsTest : public ::testing::Test {
protected:
    // Screen, localization, save data and audio are reached through statics that outlive a single
    // test, so they are set to a known state before the scene is registered and loaded.
    void SetUp() override {
        engine::Screen::SetSize(900, 1950);
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
        GameSaveSystem::Instance().ResetForTests();
        engine::Audio::SetDevice(nullptr);
        RegisterGameScene();
        // The load is only started here; the RunUntil below steps the engine until the main menu
        // is the current page.
        Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
        ASSERT_TRUE(eng.RunUntil([] { return UI() && UI()->CurrentPage() == UIPage::MainMenu; }, kFrames));
        // The view can be fetched before the popup is ever opened, so its animator is at hand for
        // Frames from the first recorded frame.
        randomView = static_cast<RandomWordPopupView*>(UI()->PopupView(UIPopup::RandomWords));
        ASSERT_NE(randomView, nullptr);
        wordAnimator = randomView->gameObject().GetComponent<engine::AnimationPlayer>();
    }
    // Runs while the engine and both temporary folders still exist, since members are destroyed
    // only after TearDown returns.
    void TearDown() override {
        eng.NotifyApplicationQuit();
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::Screen::Reset();
    }

    // Writes the player's setting directly. The tests call it before StartLevel, so the level
    // starts with the switch already in place.
    static void SetStory(bool on) { GameSaveSystem::Instance().UserData().UserSettingData.PermitStory = on; }

    // Every frame of the test goes through here, so each opening of the start word and each
    // random word is seen.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng.Step();
            ++frame;
            // Openings and words are found by comparing this frame's state with the last one's, so
            // a popup that stays open for 200 frames counts once.
            const bool speaking = UI()->IsPopupRecorded(UIPopup::StartWord);
            if (speaking && !wasSpeaking) ++startWordShows;
            wasSpeaking = speaking;
            const bool toPlay = wordAnimator->GetBool(RandomWordPopupView::kToPlay);
            // The text is read in the frame the flag rises, before a later word can replace it in
            // the same label.
            if (toPlay && !wasToPlay) words.push_back({frame, FindNamed(&randomView->gameObject(), "WordText")->GetComponent<engine::TextLabel>()->Text()});
            // The falling flag marks the end of a word, from which the next pause is measured. An
            // interrupted word is recorded here too, so wordEnds[i] matches words[i].
            if (!toPlay && wasToPlay) wordEnds.push_back(frame);
            wasToPlay = toPlay;
        }
    }
    // Tests the condition before stepping, so one that already holds costs no frame. With limit n
    // it steps at most n frames and looks once more after the last.
    bool Until(const std::function<bool()>& condition, int limit = kFrames) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    // Two frames let the queued tap be handled. They go through Frames, so they advance the frame
    // counter and words that begin during a tap are still recorded.
    void Tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        eng.GetInput().QueueTapObject(object);
        Frames(2);
    }
    void Tap(UIBase* view, const std::string& name) {
        ASSERT_NE(view, nullptr);
        Tap(FindNamed(&view->gameObject(), name));
    }
    // True only when a level is running, its start has finished, and moves are neither paused nor
    // in progress. The pointer is tested before CanPlay and Busy are read.
    bool Playable() { return GM().IsPlayingGame && !GM().IsReadying() && LevelRun() && LevelRun()->CanPlay && !LevelRun()->Busy; }
    // From the main menu or the level select: the chapter's button, then the level's.
    void StartLevel(int chapter, int level) {
        // Both indices count from 0 while the button names count from 1: StartLevel(0, 2) taps
        // "Level_3". The chapter button is tapped only if that chapter is not already the current
        // one.
        if (UI()->CurrentPage() == UIPage::MainMenu) Tap(UI()->PageView(UIPage::MainMenu), "StartBtn");
        ASSERT_TRUE(Until([] { return UI()->CurrentPage() == UIPage::LevelSelect; }));
        Frames(60);
        UIBase* select = UI()->PageView(UIPage::LevelSelect);
        if (GM().CurrentChapterIndex != chapter) Tap(select, "Chapter_" + std::to_string(chapter + 1));
        Tap(select, "Level_" + std::to_string(level + 1));
        // Returns once the level start is over, which does not mean moves are allowed: a start
        // word may still hold CanPlay false.
        ASSERT_TRUE(Until([this] { return GM().IsPlayingGame && !GM().IsReadying(); }));
    }
    // Ends a start word on show by its speech running out.
    void LetTheStartWordEnd() { ASSERT_TRUE(Until([] { return !UI()->IsPopupRecorded(UIPopup::StartWord); }, 1200)); }
    // Waiting for Playable also sits out a start word, because CanPlay is false while it speaks.
    // The two taps select the piece at (0, 0) and send it to the gap at (2, 0).
    void WinLevel() {
        ASSERT_TRUE(Until([this] { return Playable(); }));
        for (NodePosition cell : {NodePosition{0, 0}, NodePosition{2, 0}}) Tap(BoardOpener::Cell(cell));
        ASSERT_TRUE(Until([] { return UI()->IsPopupRecorded(UIPopup::GameOver); }));
        Frames(30);
    }
    GameOverPopupView* GameOver() { return static_cast<GameOverPopupView*>(UI()->PopupView(UIPopup::GameOver)); }
    void Next() { Tap(GameOver(), "NextBtn"); }

    // One random word as it appeared: the fixture's own frame count when the animator flag rose,
    // and the label's text at that moment.
    struct Word {
        int frame;
        std::string text;
    };

    // Declaration order matters: the asset and data folders are built before the engine and
    // destroyed after it, so they exist for its whole life.
    StoryAssets assets;
    testsupport::TempDataFolder data;
    engine::Engine eng;
    RandomWordPopupView* randomView = nullptr;
    engine::AnimationPlayer* wordAnimator = nullptr;
    // Counts only steps made through Frames; the boot in SetUp is not included. Use it for
    // differences between frames, not as the engine's frame number.
    int frame = 0;
    int startWordShows = 0;
    bool wasSpeaking = false;
    bool wasToPlay = false;
    std::vector<Word> words;
    std::vector<int> wordEnds;
};

TEST_F(StoryWordsTest, StoryOffShowsNoWordsAndTheGameOverPopupCongratulates) {
    SetStory(false);
    StartLevel(0, 0);
    // With a 300-frame pause this is 1800 frames, long enough for several words to have come if
    // the switch were ignored.
    Frames(3 * (kIntervalFrames + 300));
    EXPECT_EQ(startWordShows, 0);
    EXPECT_FALSE(UI()->IsPopupRecorded(UIPopup::RandomWords));
    EXPECT_TRUE(words.empty());
    WinLevel();
    EXPECT_EQ(GameOver()->mText->Text(), SystemTx("congratulations"));
    EXPECT_FALSE(GameOver()->mText->Text().empty());
    // Level 2 and then level 3, whose board has a start word, through the next button.
    Next();
    WinLevel();
    Next();
    ASSERT_TRUE(Until([this] { return Playable() && GM().CurrentLevelIndex == 2; }));
    Frames(120);
    EXPECT_EQ(startWordShows, 0);
}

// Asks the story manager for the win text without playing the level out. The board is a copy, so
// changing its WinWord leaves the running level's own alone.
TEST_F(StoryWordsTest, AWinWordWithoutAnEntryStillCongratulates) {
    SetStory(true);
    StartLevel(0, 0);
    GridGraph board = GM().CurrentGridGraph();
    EXPECT_EQ(StoryManager::Instance().Login_GameWin(board), LevelWord(kWin));
    board.WinWord = "no_such_entry";
    EXPECT_EQ(StoryManager::Instance().Login_GameWin(board), SystemTx("congratulations"));
}

TEST_F(StoryWordsTest, RandomWordsComeInOrderEachFiveSecondsAfterThePreviousWordEnded) {
    SetStory(true);
    StartLevel(0, 0);
    LetTheStartWordEnd();
    ASSERT_TRUE(UI()->IsPopupRecorded(UIPopup::RandomWords));
    // Three words are listed, so a fourth is needed to see the order wrap round to the first. The
    // limit allows 600 frames for each word on top of its pause.
    ASSERT_TRUE(Until([this] { return words.size() >= 4; }, 4 * (kIntervalFrames + 600)));
    const std::vector<std::string> expected = {LevelWord(kWords[0]), LevelWord(kWords[1]), LevelWord(kWords[2]),
                                               LevelWord(kWords[0])};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(expected[i].empty());
        EXPECT_EQ(words[i].text, expected[i]);
        // The first word has no earlier one to be measured from; word i is compared with the end
        // of word i - 1.
        if (i == 0) continue;
        ASSERT_GE(wordEnds.size(), i);
        // Five seconds of game time after the previous word's clip ended (one frame either way
        // for where the pause begins and ends within a frame).
        EXPECT_NEAR(words[i].frame - wordEnds[i - 1], kIntervalFrames, 1);
    }
}

TEST_F(StoryWordsTest, TheHintOverviewAndTheSettingsPageRestartTheWordsFromTheFirst) {
    SetStory(true);
    StartLevel(0, 0);
    LetTheStartWordEnd();
    ASSERT_TRUE(Until([this] { return words.size() >= 2; }, 3 * (kIntervalFrames + 600)));

    // The hint overview stops the words; its return button starts them again from the first.
    UI()->OpenUIPopup(UIPopup::TipOverview);
    Frames(1);
    EXPECT_FALSE(wordAnimator->GetBool(RandomWordPopupView::kToPlay));
    // Three whole pauses pass, so a timer still running behind the overview would have brought
    // another word.
    Frames(3 * kIntervalFrames);
    EXPECT_EQ(words.size(), 2u) << "no word while the overview is open";
    Tap(UI()->PopupView(UIPopup::TipOverview), "CloseBtn");
    const int continued = frame;
    ASSERT_TRUE(Until([this] { return words.size() == 3; }, 2 * kIntervalFrames));
    // Two words were heard before the overview, so carrying on would bring the third; the first
    // shows that the order began again.
    EXPECT_EQ(words[2].text, LevelWord(kWords[0]));
    // The tolerance is 2 because the count starts after Tap, which itself runs two frames: the
    // pause may have begun up to two frames earlier.
    EXPECT_NEAR(words[2].frame - continued, kIntervalFrames, 2);

    // The settings page closes them; coming back opens them again from the first word.
    Tap(UI()->PageView(UIPage::GamePlay), "SettingBtn");
    ASSERT_TRUE(Until([] { return UI()->CurrentPage() == UIPage::Setting; }));
    EXPECT_FALSE(UI()->IsPopupRecorded(UIPopup::RandomWords));
    Frames(60);
    Tap(UI()->PageView(UIPage::Setting), "CloseBtn");
    ASSERT_TRUE(Until([] { return UI()->CurrentPage() == UIPage::GamePlay; }));
    EXPECT_TRUE(UI()->IsPopupRecorded(UIPopup::RandomWords));
    const std::size_t before = words.size();
    ASSERT_TRUE(Until([&] { return words.size() == before + 1; }, 2 * kIntervalFrames + 300));
    // The last word before the settings was already the first of the list, so a mere continuation
    // would give the second here.
    EXPECT_EQ(words.back().text, LevelWord(kWords[0]));
    EXPECT_EQ(startWordShows, 1) << "coming back from the settings shows no start word";
}

TEST_F(StoryWordsTest, TheStartWordShowsOncePerArmingBlocksMovesAndNeverAfterARestart) {
    SetStory(true);
    StartLevel(0, 0);
    ASSERT_TRUE(Until([] { return UI()->IsPopupRecorded(UIPopup::StartWord); }));
    auto* view = static_cast<StartWordPopupView*>(UI()->PopupView(UIPopup::StartWord));
    EXPECT_EQ(view->StartWordText->Text(), LevelWord(kStart));
    EXPECT_FALSE(StoryManager::Instance().NeedStartPopup) << "disarmed once shown";
    Frames(30);
    EXPECT_FALSE(LevelRun()->CanPlay) << "moves wait for the word";
    LetTheStartWordEnd();
    EXPECT_TRUE(LevelRun()->CanPlay);
    EXPECT_EQ(startWordShows, 1);
    // Had the pause been counted from the level's start, a word could have come during the speech;
    // the check below measures it from the speech's end instead.
    EXPECT_TRUE(words.empty()) << "the random words wait while the start word speaks";
    const int spoken = frame;
    ASSERT_TRUE(Until([this] { return !words.empty(); }, 2 * kIntervalFrames));
    EXPECT_EQ(words[0].text, LevelWord(kWords[0]));
    EXPECT_NEAR(words[0].frame - spoken, kIntervalFrames, 2);

    Tap(UI()->PageView(UIPage::GamePlay), "RestartBtn");
    Frames(120);
    EXPECT_EQ(startWordShows, 1) << "a restart does not show it again";

    // A win arms it again; level 2 has none; level 3, reached with the next button, shows its own.
    WinLevel();
    Next();
    WinLevel();
    Next();
    ASSERT_TRUE(Until([] { return UI()->IsPopupRecorded(UIPopup::StartWord); }));
    EXPECT_EQ(GM().CurrentLevelIndex, 2);
    EXPECT_FALSE(LevelRun()->CanPlay);
    LetTheStartWordEnd();
    EXPECT_EQ(startWordShows, 2);
    Tap(UI()->PageView(UIPage::GamePlay), "RestartBtn");
    Frames(120);
    EXPECT_EQ(startWordShows, 2);
    EXPECT_TRUE(Playable());
}

// On a slow machine the page's opening clip can end while the board scenes still load: the
// word then waits for the end of the level start, so it is armed and its pause holds.
TEST_F(StoryWordsTest, AStartWordOfferedWhileTheLevelIsReadyingWaitsForTheBoard) {
    SetStory(true);
    // StartLevel is not used because it returns only after readying has ended, and this test has
    // to act while it is still going on.
    Tap(UI()->PageView(UIPage::MainMenu), "StartBtn");
    ASSERT_TRUE(Until([] { return UI()->CurrentPage() == UIPage::LevelSelect; }));
    Frames(60);
    Tap(UI()->PageView(UIPage::LevelSelect), "Level_1");
    ASSERT_TRUE(Until([] { return UI()->CurrentPage() == UIPage::GamePlay; }));
    ASSERT_TRUE(GM().IsReadying());
    auto* page = static_cast<GamePlayView*>(UI()->PageView(UIPage::GamePlay));
    // Stopping the clip and calling the page's handler by hand stages the early ending; the
    // assertion above makes sure the level really is still readying.
    page->gameObject().GetComponent<engine::AnimationPlayer>()->Stop(); // its clip is over
    page->ReallyShow_Anim();
    EXPECT_EQ(startWordShows, 0) << "not before the board is built";
    ASSERT_TRUE(Until([] { return !GM().IsReadying(); }));
    // The start word is counted only inside Frames, so the two frames give it time to open and be
    // seen.
    Frames(2);
    EXPECT_EQ(startWordShows, 1);
    EXPECT_FALSE(LevelRun()->CanPlay) << "the level start does not undo the word's pause";
    LetTheStartWordEnd();
    EXPECT_TRUE(Playable());
    EXPECT_EQ(startWordShows, 1);
}

TEST_F(StoryWordsTest, LeavingWhileTheStartWordSpeaksDoesNotResumeTheLevelBehindTheSettings) {
    SetStory(true);
    StartLevel(0, 0);
    ASSERT_TRUE(Until([] { return UI()->IsPopupRecorded(UIPopup::StartWord); }));
    // The start word's backdrop stops the page's buttons; the settings are reached from the code.
    static_cast<GamePlayView*>(UI()->PageView(UIPage::GamePlay))->SettingBtn_OnClick();
    Frames(2);
    EXPECT_FALSE(UI()->IsPopupRecorded(UIPopup::StartWord));
    // Closing the start word normally gives moves back, as other tests check; here the close comes
    // from leaving the page, and the level must stay paused.
    EXPECT_FALSE(LevelRun()->CanPlay);
}

// One way a level can end, with what the popup must show and where its next button must lead.
// Chapters and levels count from 0.
struct EndCase {
    const char* name;
    int chapter;
    int level;
    bool story;
    const char* winKey;      // level-word entry of the win text, or nullptr for "congratulations"
    const char* nextKey;     // the next button's label
    bool allChapters;        // the end-of-game line
    UIPage after;            // where the next button leads
    int chapterAfter;
    int levelAfter;
};

// Takes the fixture's boot, helpers and recording, and adds the parameter, so the case below runs
// in a freshly booted game for each EndCase.
class StoryWordsEnd : public StoryWordsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(StoryWordsEnd, TheGameOverPopupShowsTheWinTextAndLeadsOn) {
    const EndCase c = GetParam();
    auto& progress = GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
    progress.UnLockChapter(c.chapter);
    progress.UnLockLevel(c.chapter, c.level);
    SetStory(c.story);
    StartLevel(c.chapter, c.level);
    if (UI()->IsPopupRecorded(UIPopup::StartWord)) LetTheStartWordEnd();
    WinLevel();
    EXPECT_EQ(GameOver()->mText->Text(), c.winKey ? LevelWord(c.winKey) : SystemTx("congratulations"));
    EXPECT_FALSE(GameOver()->mText->Text().empty());
    EXPECT_EQ(GameOver()->AllChaptersText->gameObject().ActiveSelf(), c.allChapters);
    if (c.allChapters) {
        EXPECT_EQ(GameOver()->AllChaptersText->Text(), SystemTx(GameOverPopupView::kAllChaptersKey));
    }
    EXPECT_EQ(GameOver()->NextBtnText->label->Text(), SystemTx(c.nextKey));
    EXPECT_FALSE(UI()->IsPopupRecorded(UIPopup::RandomWords)) << "a win closes the random words";

    Next();
    // A chapter's end (first completion) comes before the level select; after the last chapter
    // the closing screen leads to the main menu.
    if (c.after != UIPage::GamePlay) {
        engine::GameObject* end = nullptr;
        for (const char* name : {"ChapterPopupView", "EndingPopupView"})
            if (engine::GameObject* view = FindNamed(&UI()->Popup->Owner(), name); view && view->ActiveSelf())
                end = view;
        ASSERT_NE(end, nullptr);
        Tap(FindNamed(end, "NextBtn"));
    }
    ASSERT_TRUE(Until([&] { return UI()->CurrentPage() == c.after && !GM().IsReadying(); }));
    Frames(60);
    EXPECT_EQ(GM().CurrentChapterIndex, c.chapterAfter);
    EXPECT_EQ(GM().CurrentLevelIndex, c.levelAfter);
    EXPECT_EQ(GM().IsPlayingGame, c.after == UIPage::GamePlay);
    EXPECT_FALSE(UI()->IsPopupRecorded(UIPopup::GameOver));
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryWordsEnd,
                         ::testing::Values(EndCase{"StoryOnMidChapter", 0, 0, true, kWin, GameOverPopupView::kNextKey,
                                                   false, UIPage::GamePlay, 0, 1},
                                           EndCase{"StoryOffChapterEnd", 0, 2, false, nullptr,
                                                   GameOverPopupView::kChapterEndKey, false, UIPage::LevelSelect, 1, 0},
                                           EndCase{"LastLevelOfTheLastChapter", 1, 1, true, kWin,
                                                   GameOverPopupView::kChapterEndKey, true, UIPage::MainMenu, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The popup's next button is bypassed, so the game manager itself must stop at the end. Wrapping
// would set the chapter index to 0 and start a level; instead the level select opens with chapter
// index 1 and no game running.
TEST_F(StoryWordsTest, MovingOnFromTheLastLevelOfTheGameNeverWrapsToItsFirst) {
    auto& progress = GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
    progress.UnLockChapter(1);
    progress.UnLockLevel(1, 1);
    StartLevel(1, 1);
    WinLevel();
    // Straight to the game manager, as a key or a script would.
    Tovrin::Core::IAsyncHelper::Wrapper(GM().GoNextLevel());
    ASSERT_TRUE(Until([] { return UI()->CurrentPage() == UIPage::LevelSelect; }));
    EXPECT_FALSE(GM().IsPlayingGame);
    EXPECT_EQ(GM().CurrentChapterIndex, 1);
    EXPECT_FALSE(UI()->IsPopupRecorded(UIPopup::GameOver));
}

} // namespace
