// Drives the game from start-up to the end of each level: start-up order, level start, win,
// unlocks and saves, restart, pause and stop.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/GridGraph.h"
#include "core/HookList.h"
#include "core/SingletonMono.h"
#include "engine/CalendarDate.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "flow/Chapter.h"
#include "flow/GameLevelSettingSO.h"
#include "flow/ProvenFewest.h"
#include "save/LevelResults.h"
#include "save/TipData.h"

class LevelRunManager;
class UIBase;

namespace engine {
class Sprite;
}

// Main thread only. Lives in the game scene for the whole run.
class GameManager : public Tovrin::Core::SingletonMono<GameManager> {
public:
    // The frame rate set before the first frame.
    static constexpr int kTargetFrameRate = 60;
    // The user start-up selects.
    static constexpr const char* kUserName = "Default_UserName";

    // GamePlayScene / GameTipScene: scene keys, set with the scene.
    std::string mGamePlaySceneReference = "scenes/play";
    std::string mTipSceneReference = "scenes/tip";
    // Config: the chapter catalogue, set with the scene.
    std::shared_ptr<::GameLevelSettingSO> GameLevelSettingSO;

    // Data.
    std::int32_t CurrentChapterIndex = 0;
    std::int32_t CurrentLevelIndex = 0;
    // Status: a level has been started and not stopped.
    bool IsPlayingGame = false;
    bool bLoadedLevelScene = false;
    std::uint64_t handle_levelScene = 0;
    std::uint64_t handle_tipScene = 0;

    // The proven fewest jumps of the shipped levels, set with the scene.
    ProvenFewest Fewest;

    // What a board played outside the chapters is: a board file (a level author's), a board
    // code (a friend's, shared), or today's board.
    enum class SingleBoardKind { File, Code, Daily };
    // Today's board as the game scene makes it: the board with its recorded solution, and its
    // proven fewest jumps.
    struct DailyBoardInfo {
        engine::CalendarDate Date;
        GridGraph Board;
        int Fewest = 0;
    };
    // Set with the scene: today's local date (the app reads the clock, a test passes a fixed
    // day), and the maker of a date's board (the generator and solver, which the game
    // manager does not reach); either empty: no daily board.
    std::function<engine::CalendarDate()> Today;
    std::function<DailyBoardInfo(const engine::CalendarDate&)> MakeDailyBoard;
    // Set with the scene: a line told on screen once the main menu is open (why a board the
    // page asked for did not open); empty or giving "": none.
    std::function<std::string()> StartNotice;
    // Set with the scene: a friend's board the page's address holds, played (as a code) once
    // the main menu is open.
    std::optional<GridGraph> StartBoard;
    // The player's results beside the save: read at start-up, written at each win and level
    // start; a single board (PlayBoard) never writes them.
    Tovrin::Core::LevelResults Results;

    // What the latest win was worth; the game-over popup and the chapter end show it.
    struct WinResult {
        int Jumps = 0;      // jumps made in this game (undone ones not counted)
        int BestBefore = 0; // the level's fewest jumps before this win; 0: first win
        int Best = 0;       // after it (0 for a single board, whose results are not kept)
        int Fewest = 0;     // the level's proven fewest jumps; 0 when unknown
        // This win finished its chapter for the first time: the chapter end follows.
        bool ChapterFinished = false;
        bool MatchedFewest() const { return Fewest > 0 && Jumps == Fewest; }
    };
    const WinResult& LastWin() const { return mLastWin; }

    // A chapter's record: levels won, won in the proven fewest jumps, and its level count.
    struct ChapterRecord {
        int Won = 0;
        int InFewest = 0;
        int Levels = 0;
    };
    ChapterRecord RecordOf(int nChapterIndex) const;
    // Where Continue leads: the furthest unlocked level not yet won (of the furthest chapter
    // that has one), or, once every unlocked level is won, the level played last.
    std::pair<int, int> ContinueLevel() const;
    // The chapter the level select opens on: the one played last, else the current one.
    int ChapterToShow() const;

    // Hooks the later layers attach to; each may have several listeners, called in the order
    // they were added. Nothing they return is used.
    // Before the board is built, with the level's board (the replay board, the camera).
    Tovrin::Core::HookList<const GridGraph&> BoardReadyHook;
    // After kEventLevelName: arm the start word for the coming level.
    Tovrin::Core::HookList<> StartWordResetHook;
    // At the end of a level start, with the level's board: open the random words.
    Tovrin::Core::HookList<const GridGraph&> RandomWordsHook;
    // After moving on to a level whose board enables its start word, with that word's key.
    Tovrin::Core::HookList<const std::string&> NextLevelStartWordHook;
    // On a win, after the unlock: close the random words, arm the start word again.
    Tovrin::Core::HookList<> WinStoryHook;
    // On a win, just before the game-over popup opens: the popup view and the won board.
    Tovrin::Core::HookList<UIBase&, const GridGraph&> GameOverHook;

    const std::shared_ptr<Chapter>& CurrentChapter() const { return mCurrentChapter; }
    // The current chapter's board at CurrentLevelIndex, or the single board PlayBoard plays.
    // Throws std::logic_error when there is neither.
    const GridGraph& CurrentGridGraph() const;
    // The level run of the loaded play scene, or nullptr.
    LevelRunManager* LevelRun() const { return mLevelRun.Get(); }
    // A level start is under way (chapter or scenes loading, board not yet built).
    bool IsReadying() const { return mReadying; }
    // Playing one board outside the chapters (PlayBoard).
    bool IsSingleBoard() const { return mSingleBoard.has_value(); }
    // Which single board; File while a chapter's level is played.
    SingleBoardKind SingleKind() const { return mSingleKind; }
    // The daily board now played, or nothing.
    const std::optional<DailyBoardInfo>& CurrentDaily() const { return mDaily; }
    // The hint record of the single board, kept for the run and never saved (its indices are
    // no level of the chapters); nullptr while a chapter's level is played.
    Tovrin::Core::TipData* SingleBoardTipData() { return mSingleBoard ? &mSingleBoardTips : nullptr; }
    // The level label "<chapter>-<level>", both counted from 1.
    static std::string LevelLabel(int nChapterIndex, int nLevelIndex);

    // Start-up: string tables, save data, the user, the routine host, audio, the views and the
    // main menu, each step after the previous one.
    engine::Task<void> GameInit();
    // Loads the play scene, then the tip scene, additively, once; attaches to the level run's win.
    engine::Task<void> LoadPlayScene();
    // Unloads both scenes if they are loaded and stops listening to the run's win.
    void UnloadPlayScene();
    void SelectChapter(int nChapterIndex) { CurrentChapterIndex = nChapterIndex; }
    // Readies and starts a level of the current chapter; an index past the chapter's end starts
    // its level 0. Ignored while another level start is still readying (a second press). A level
    // that cannot be played (its board or its chapter could not be read) does not start: the
    // player is told so in a toast.
    engine::Task<void> ReadyPlayLevelByIndex(int nLevelID);
    // Plays one board outside the chapters: no chapter music, no unlock, no save; its hints are
    // kept for the run only.
    engine::Task<void> PlayBoard(GridGraph rGridGraph, SingleBoardKind kind = SingleBoardKind::File);
    // Makes today's board and plays it as a single board; its wins go to the results' daily
    // record (never the save's progress). Nothing happens without Today and MakeDailyBoard.
    engine::Task<void> PlayDailyBoard();
    // Plays the current level (the gameplay page, the scenes, the board, the events, music).
    engine::Task<void> PlayLevel();
    // The next level of the chapter on the same gameplay page.
    engine::Task<void> GoNextLevel();
    // A won level: the win sound, the unlock and save, the story, the game-over popup.
    void GameWin();
    void ReplayThisLevel();
    void StopGame();
    void PauseGame(bool pauseGame);
    // After a chapter's last level: back to the level select with the next chapter current.
    void TheChapterPlayOver();

    // Whether the won level was its chapter's last that can be played (the game-over popup's
    // next button asks).
    bool IsChapterLastLevel() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Attaches to the loaded play scene's level run, replacing an earlier attachment.
    void AttachLevelRun();
    void DetachLevelRun();
    // Attaches to the UI manager's back-to-gameplay hook once it exists.
    void AttachUIManager();
    const engine::Sprite* ChapterIconSprite();
    // The steps of PlayLevel after the scenes are loaded.
    void BuildCurrentLevel();
    // The first level after the current one whose board was read, or -1.
    int NextPlayableLevel() const;
    void ShowLevelUnavailable();

    std::shared_ptr<Chapter> mCurrentChapter;
    WinResult mLastWin;
    std::optional<GridGraph> mSingleBoard;
    SingleBoardKind mSingleKind = SingleBoardKind::File;
    std::optional<DailyBoardInfo> mDaily;
    Tovrin::Core::TipData mSingleBoardTips;
    engine::Ref<LevelRunManager> mLevelRun;
    Tovrin::Core::HookToken mWinToken;
    Tovrin::Core::HookToken mBackToGamePlayToken;
    bool mReadying = false;
    std::string mIconKey;
    std::shared_ptr<engine::Sprite> mIcon;
};
