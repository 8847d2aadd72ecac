// The game manager: start-up, level start, win with its unlock and save, restart, pause, stop.
// SPDX-License-Identifier: MIT
#include "flow/GameManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "board/LevelRunManager.h"
#include "core/CoroutineManager.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/IAsyncHelper.h"
#include "core/LogManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LoadSceneMode.h"
#include "engine/PlatformLog.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/localization/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/render/Toast.h"
#include "flow/ChapterEntryCheck.h"
#include "media/AudioManager.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "ui/ChapterInfo.h"
#include "ui/LevelItem.h"
#include "ui/UIManager.h"

using Tovrin::Core::GameSaveSystem;
using Tovrin::Core::IAsyncHelper;
using Tovrin::Core::LevelResults;
using Tovrin::Core::LogCustomEnum;

namespace {

// Clears the readying flag however the level start ends (finished, refused or failed).
struct ReadyingScope {
    bool& readying;
    ~ReadyingScope() { readying = false; }
};

// For managers that start-up cannot do without: a missing one throws, and name serves only the
// message. Elsewhere in this class a missing UI or audio manager just skips its step.
template <class T>
T& Require(const char* name) {
    T* instance = T::Instance();
    if (instance == nullptr) throw std::logic_error(std::string("GameManager: the game scene has no ") + name);
    return *instance;
}

} // namespace

// Both indices count from 0, so chapter 0 with level 4 gives "1-5".
std::string GameManager::LevelLabel(int nChapterIndex, int nLevelIndex) {
    return std::to_string(nChapterIndex + 1) + "-" + std::to_string(nLevelIndex + 1);
}

const GridGraph& GameManager::CurrentGridGraph() const {
    // The single board wins over a chapter, so ReadyPlayLevelByIndex has to drop it before a
    // chapter level can show. The reference points into mSingleBoard or the chapter and must not
    // be kept past a level change.
    if (mSingleBoard) return *mSingleBoard;
    if (!mCurrentChapter) throw std::logic_error("GameManager: no chapter is loaded");
    return mCurrentChapter->GetGridGraphByIndex(CurrentLevelIndex);
}

bool GameManager::IsChapterLastLevel() const {
    if (mSingleBoard || !mCurrentChapter) return false;
    return NextPlayableLevel() < 0;
}

int GameManager::NextPlayableLevel() const {
    if (!mCurrentChapter) return -1;
    const int count = static_cast<int>(mCurrentChapter->GridGraphList.size());
    for (int level = CurrentLevelIndex + 1; level < count; ++level)
        if (mCurrentChapter->IsLevelPlayable(level)) return level;
    return -1;
}

void GameManager::Start() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    AttachUIManager();
    IAsyncHelper::Wrapper(GameInit());
}

void GameManager::OnDestroy() {
    // Both hooks hold lambdas that capture this, so they are removed before the manager goes away.
    DetachLevelRun();
    if (UIManager* ui = UIManager::Instance()) ui->BackToGamePlayHook.Remove(mBackToGamePlayToken);
    mBackToGamePlayToken = {};
}

void GameManager::AttachUIManager() {
    // Called from Start and again from GameInit, in case the UI manager did not exist the first
    // time. The token check keeps the second call from adding a second listener.
    if (mBackToGamePlayToken) return;
    if (UIManager* ui = UIManager::Instance())
        mBackToGamePlayToken = ui->BackToGamePlayHook.Add([this] { PauseGame(false); });
}

engine::Task<void> GameManager::GameInit() {
    // Each manager is looked up when its step begins: nothing is held across a wait.
    engine::Task<void> tables = Require<LocalizationManager>("LocalizationManager").Initialize();
    co_await tables;
    // An entry the menus would show blank is said once, naming the catalogue's field.
    if (GameLevelSettingSO) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        ChapterEntryCheck::Warn(
            *GameLevelSettingSO,
            [texts](const std::string& key) {
                return texts != nullptr && texts->LevelWordTable() && texts->LevelWordTable()->Find(key) != nullptr;
            },
            engine::Localization::SelectedLocale().code);
    }
    engine::Task<void> save = GameSaveSystem::Instance().Load();
    co_await save;
    GameSaveSystem::Instance().SetUserName(kUserName);
    // The results beside the save: read once the save has taken the data folder, and never
    // written while another game holds it. A failed write is told like a failed save.
    Results.CanWrite = [] { return !GameSaveSystem::Instance().IsLockedOut(); };
    Results.OnWriteFailed = [](const std::exception_ptr& error) {
        auto& notice = GameSaveSystem::Instance().FailureNotice();
        notice.Report(Tovrin::Core::SaveFailureNotice::ReasonOf(error));
    };
    Results.Load(engine::DataFolder::Path() / Tovrin::Core::LevelResults::kFileName);
    // The level select opens on the chapter played last.
    CurrentChapterIndex = ChapterToShow();
    Tovrin::Core::CoroutineManager::Instance().Initialize();
    const auto& settings = GameSaveSystem::Instance().UserData().UserSettingData;
    Require<AudioManager>("AudioManager").Initialize(settings.PermitSound, settings.PermitBGM);
    AttachUIManager();
    Require<UIManager>("UIManager").Initialize();
    // The main menu is open: the window shows it in this very frame (held since the splash).
    engine::Engine::Current().ReleasePresenting();
    if (StartNotice) {
        // Longer than a hint's message: it is told once, at the start.
        if (const std::string notice = StartNotice(); !notice.empty()) engine::Toast::Show(notice, 6.0);
    }
    if (StartBoard) {
        GridGraph board = std::move(*StartBoard);
        StartBoard.reset();
        IAsyncHelper::Wrapper(PlayBoard(std::move(board), SingleBoardKind::Code));
    }
    TOVRIN_LOG(LogCustomEnum::Tovrin, "game started");
}

engine::Task<void> GameManager::LoadPlayScene() {
    // The scenes stay loaded between levels, so later level starts pass straight through and keep
    // the existing attachment to the level run.
    if (bLoadedLevelScene) co_return;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // One after the other; the engine has no load priorities, so the text's 100 has no place.
    engine::Task<std::uint64_t> play = scenes.LoadSceneAsync(mGamePlaySceneReference, engine::LoadSceneMode::Additive, true);
    handle_levelScene = co_await play;
    engine::Task<std::uint64_t> tip =
        engine::Engine::Current().Scenes().LoadSceneAsync(mTipSceneReference, engine::LoadSceneMode::Additive, true);
    handle_tipScene = co_await tip;
    bLoadedLevelScene = true;
    AttachLevelRun();
}

void GameManager::UnloadPlayScene() {
    if (!bLoadedLevelScene) return;
    // Done before the unload is asked for, while the run can still be reached to take the win
    // listener off it.
    DetachLevelRun();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    IAsyncHelper::Wrapper(scenes.UnloadSceneAsync(handle_levelScene));
    IAsyncHelper::Wrapper(scenes.UnloadSceneAsync(handle_tipScene));
    handle_levelScene = 0;
    handle_tipScene = 0;
    bLoadedLevelScene = false;
}

void GameManager::AttachLevelRun() {
    // Dropping the earlier listener first keeps one win from calling GameWin twice.
    DetachLevelRun();
    LevelRunManager* run = LevelRunManager::Instance();
    if (run == nullptr) throw std::runtime_error("GameManager: the play scene \"" + mGamePlaySceneReference + "\" has no level run");
    mLevelRun = run;
    mWinToken = run->WinHook.Add([this] { GameWin(); });
}

void GameManager::DetachLevelRun() {
    if (LevelRunManager* run = mLevelRun.Get()) run->WinHook.Remove(mWinToken);
    mLevelRun.Reset();
    mWinToken = {};
}

engine::Task<void> GameManager::ReadyPlayLevelByIndex(int nLevelID) {
    if (mReadying) {
        // A second press on a level button while the first level is still coming up.
        TOVRIN_LOG(LogCustomEnum::Tovrin, "level start ignored: another one is still readying");
        co_return;
    }
    mReadying = true;
    ReadyingScope scope{mReadying};
    if (!GameLevelSettingSO) throw std::logic_error("GameManager: no chapter catalogue is set");
    mSingleBoard.reset();
    mSingleKind = SingleBoardKind::File;
    mDaily.reset();
    CurrentLevelIndex = nLevelID;
    engine::Task<std::shared_ptr<Chapter>> load = GameLevelSettingSO->LoadChapter(CurrentChapterIndex);
    mCurrentChapter = co_await load;
    if (!mCurrentChapter) {
        engine::PlatformLog::Warning("chapter " + std::to_string(CurrentChapterIndex) + " could not be loaded: the level does not start");
        ShowLevelUnavailable();
        co_return;
    }
    if (CurrentLevelIndex >= static_cast<int>(mCurrentChapter->GridGraphList.size())) CurrentLevelIndex = 0;
    if (!mCurrentChapter->IsLevelPlayable(CurrentLevelIndex)) {
        // Its board could not be read (logged with the reason when the chapter loaded).
        engine::PlatformLog::Warning("level " + LevelLabel(CurrentChapterIndex, CurrentLevelIndex) +
                                     " cannot be played: the level does not start");
        ShowLevelUnavailable();
        co_return;
    }
    // Readying lasts until the board is built, so a second press cannot start a second board.
    engine::Task<void> play = PlayLevel();
    co_await play;
}

void GameManager::ShowLevelUnavailable() {
    const LocalizationManager* texts = LocalizationManager::Instance();
    engine::Toast::Show(texts ? texts->GetLocalizedString_SystemTx(LevelItem::kUnavailableTextKey)
                              : LevelItem::kUnavailableTextKey);
}

engine::Task<void> GameManager::PlayDailyBoard() {
    if (mReadying || !Today || !MakeDailyBoard) co_return;
    DailyBoardInfo daily;
    try {
        daily = MakeDailyBoard(Today());
    } catch (const std::exception& e) {
        engine::PlatformLog::Warning(std::string("today's board could not be made: ") + e.what());
        ShowLevelUnavailable();
        co_return;
    }
    GridGraph board = daily.Board;
    mDaily = std::move(daily);
    engine::Task<void> play = PlayBoard(std::move(board), SingleBoardKind::Daily);
    co_await play;
}

engine::Task<void> GameManager::PlayBoard(GridGraph rGridGraph, SingleBoardKind kind) {
    if (mReadying) co_return;
    mReadying = true;
    ReadyingScope scope{mReadying};
    mSingleKind = kind;
    if (kind != SingleBoardKind::Daily) mDaily.reset();
    mSingleBoard = std::move(rGridGraph);
    mSingleBoardTips = {}; // a new board starts with no hint unlocked
    mCurrentChapter.reset();
    // A single board skips the main menu, whose opening would otherwise take the start-up
    // overlay away.
    if (UIManager* ui = UIManager::Instance()) ui->HideGameStartUI();
    CurrentLevelIndex = 0;
    engine::Task<void> play = PlayLevel();
    co_await play;
}

// Does not look at mReadying itself: ReadyPlayLevelByIndex and PlayBoard raise the flag and await
// this call. The board or chapter must be set beforehand, since BuildCurrentLevel reads it once
// the scenes are there.
engine::Task<void> GameManager::PlayLevel() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPage_WithFog(UIPage::GamePlay);
    engine::Task<void> scenes = LoadPlayScene();
    co_await scenes;
    BuildCurrentLevel();
}

void GameManager::BuildCurrentLevel() {
    const GridGraph& board = CurrentGridGraph();
    BoardReadyHook.Call(board);
    LevelRunManager* run = mLevelRun.Get();
    if (run == nullptr) throw std::logic_error("GameManager: the play scene's level run is gone");
    run->LoadGridGraph(board);
    std::string label;
    if (mSingleBoard) {
        label = std::filesystem::path(board.AssetKey).stem().string();
    } else {
        label = LevelLabel(CurrentChapterIndex, CurrentLevelIndex);
        Results.RecordPlayed({CurrentChapterIndex, CurrentLevelIndex});
    }
    auto& bus = Tovrin::Core::EventManager::Instance();
    bus.Trigger(Tovrin::Core::GameEvent::kEventLevelName, label, ChapterIconSprite());
    StartWordResetHook.Call();
    bus.Trigger(Tovrin::Core::GameEvent::kEventGoNextLevel);
    IsPlayingGame = true;
    run->CanPlay = true;
    if (AudioManager* audio = AudioManager::Instance(); audio && mCurrentChapter && !mCurrentChapter->BGM.empty())
        audio->PlayBGM(engine::AudioClip(mCurrentChapter->BGM));
    RandomWordsHook.Call(board);
}

const engine::Sprite* GameManager::ChapterIconSprite() {
    if (mSingleBoard || !GameLevelSettingSO || CurrentChapterIndex < 0 ||
        CurrentChapterIndex >= GameLevelSettingSO->ChapterCount()) {
        mIconKey.clear();
        mIcon.reset();
        return nullptr;
    }
    const std::string& key =
        GameLevelSettingSO->AssetReference_ChapterList[static_cast<std::size_t>(CurrentChapterIndex)].ChapterIcon;
    // A chapter without a readable icon wears the placeholder (warned of at start-up).
    if (!mIcon || key != mIconKey) {
        mIconKey = key;
        mIcon = ChapterInfo::LoadIcon(key, 256);
    }
    return mIcon.get();
}

engine::Task<void> GameManager::GoNextLevel() {
    if (mReadying) co_return;
    if (mSingleBoard) {
        // One board outside the chapters has no next level: it starts again.
        ReplayThisLevel();
        co_return;
    }
    // After a chapter's last level the next level is not its first again: back to the level select.
    if (IsChapterLastLevel()) {
        TheChapterPlayOver();
        co_return;
    }
    // A level whose board could not be read is passed over.
    CurrentLevelIndex = NextPlayableLevel();
    if (LevelRunManager* run = mLevelRun.Get()) run->GetOperateCommandMgr().ClearAllCommand();
    engine::Task<void> ready = ReadyPlayLevelByIndex(CurrentLevelIndex);
    co_await ready;
    if (!mCurrentChapter) co_return;
    const GridGraph& board = CurrentGridGraph();
    if (board.IsEnableStartWord) NextLevelStartWordHook.Call(board.StartWord);
}

void GameManager::GameWin() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SEType::Win);
    mLastWin = {};
    if (LevelRunManager* run = mLevelRun.Get())
        mLastWin.Jumps = static_cast<int>(run->GetOperateCommandMgr().ValidOperateCount());
    if (mSingleBoard && mDaily) {
        // Today's board keeps its own record; the save's progress and hints are never touched.
        mLastWin.BestBefore = Results.RecordDailyWin(mDaily->Date, mLastWin.Jumps);
        mLastWin.Best = Results.DailyBest(mDaily->Date);
        mLastWin.Fewest = mDaily->Fewest;
    }
    if (!mSingleBoard && mCurrentChapter) {
        const LevelResults::Level level{CurrentChapterIndex, CurrentLevelIndex};
        mLastWin.BestBefore = Results.RecordWin(level, mLastWin.Jumps);
        mLastWin.Best = Results.Best(level);
        mLastWin.Fewest = Fewest.Of(level);
        // The chapter's last level won for the first time: the chapter end follows the popup.
        mLastWin.ChapterFinished = mLastWin.BestBefore == 0 && IsChapterLastLevel();
    }
    if (!mSingleBoard && mCurrentChapter) {
        auto& progress = GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
        const int unlocked = progress.GetChapterUnlockLevel(CurrentChapterIndex);
        // Only the furthest open level moves progress on; winning an earlier one writes nothing.
        if (CurrentLevelIndex >= unlocked) {
            // The next level that can be played: one whose board could not be read is passed over.
            if (const int next = NextPlayableLevel(); next >= 0)
                progress.UnLockLevel(CurrentChapterIndex, next);
            else if (GameLevelSettingSO && CurrentChapterIndex + 1 < GameLevelSettingSO->ChapterCount())
                progress.UnLockChapter(CurrentChapterIndex + 1);
            IAsyncHelper::Wrapper(GameSaveSystem::Instance().Save());
        }
    }
    WinStoryHook.Call();
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenUIPopup(UIPopup::GameOver, [this](UIBase& view) { GameOverHook.Call(view, CurrentGridGraph()); });
    }
}

void GameManager::ReplayThisLevel() {
    LevelRunManager* run = mLevelRun.Get();
    // Before the play scene is loaded there is no run, so a restart does nothing.
    if (run == nullptr) return;
    run->CanPlay = true;
    run->ReloadLevel();
}

// Ends play but keeps the scenes, the chapter and the attachment to the run, so the next level
// start can reuse them.
void GameManager::StopGame() {
    if (LevelRunManager* run = mLevelRun.Get()) {
        run->UseDrawPlan = false;
        run->CanPlay = false;
        run->ClearLevelStatus();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->StopBGM();
    IsPlayingGame = false;
}

void GameManager::PauseGame(bool pauseGame) {
    // Only switches whether the run accepts play; IsPlayingGame and the music stay as they are.
    if (LevelRunManager* run = mLevelRun.Get()) run->CanPlay = !pauseGame;
}

void GameManager::TheChapterPlayOver() {
    StopGame();
    const int last = GameLevelSettingSO ? GameLevelSettingSO->ChapterCount() - 1 : 0;
    // With 3 chapters, chapter 0 moves on to 1, while chapter 2 would become 3 and is held at 2.
    // The inner max keeps the upper bound at 0 for an empty catalogue, because std::clamp needs
    // low <= high.
    CurrentChapterIndex = std::clamp(CurrentChapterIndex + 1, 0, std::max(0, last));
    CurrentLevelIndex = 0;
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseAllUIPopup();
        ui->OpenUIPage_WithFog(UIPage::LevelSelect);
    }
}

GameManager::ChapterRecord GameManager::RecordOf(int nChapterIndex) const {
    ChapterRecord record;
    if (!GameLevelSettingSO || nChapterIndex < 0 || nChapterIndex >= GameLevelSettingSO->ChapterCount()) return record;
    record.Levels = GameLevelSettingSO->GetLevelCount_ByChapterIndex(nChapterIndex);
    for (int l = 0; l < record.Levels; ++l) {
        const int best = Results.Best({nChapterIndex, l});
        if (best == 0) continue;
        ++record.Won;
        const int fewest = Fewest.Of({nChapterIndex, l});
        if (fewest > 0 && best <= fewest) ++record.InFewest;
    }
    return record;
}

std::pair<int, int> GameManager::ContinueLevel() const {
    GameSaveSystem& save = GameSaveSystem::Instance();
    if (!GameLevelSettingSO || !save.Document()) return {0, 0};
    const Tovrin::Core::PlayerGlobalData* found = nullptr;
    try {
        found = &save.UserSlotData().PlayerGlobalData;
    } catch (const std::out_of_range&) {
        return {0, 0};
    }
    const Tovrin::Core::PlayerGlobalData& progress = *found;
    const int chapters = GameLevelSettingSO->ChapterCount();
    // The furthest first: a level skipped on the way (unlock-all, an earlier level left
    // unwon) is found only when nothing further is open.
    for (int c = std::min(progress.UnlockChapterIndex, chapters - 1); c >= 0; --c) {
        if (static_cast<std::size_t>(c) >= progress.UnlockLevelList().size()) continue;
        const int last =
            std::min(progress.GetChapterUnlockLevel(c), GameLevelSettingSO->GetLevelCount_ByChapterIndex(c) - 1);
        for (int l = last; l >= 0; --l)
            if (Results.Best({c, l}) == 0) return {c, l};
    }
    if (const auto& last = Results.Current().last;
        last && last->first < chapters && last->second < GameLevelSettingSO->GetLevelCount_ByChapterIndex(last->first))
        return *last;
    return {0, 0};
}

int GameManager::ChapterToShow() const {
    const int chapters = GameLevelSettingSO ? GameLevelSettingSO->ChapterCount() : 0;
    int unlocked = -1;
    if (GameSaveSystem& save = GameSaveSystem::Instance(); save.Document()) {
        try {
            unlocked = save.UserSlotData().PlayerGlobalData.UnlockChapterIndex;
        } catch (const std::out_of_range&) {}
    }
    // Only an open chapter: progress that started anew leaves the results naming a later one.
    if (const auto& last = Results.Current().last; last && last->first < chapters && last->first <= unlocked)
        return last->first;
    return CurrentChapterIndex;
}
