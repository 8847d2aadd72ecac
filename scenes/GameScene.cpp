// Builds the game scene and wires the plain views' hooks to the game manager.
// SPDX-License-Identifier: MIT
#include "scenes/GameScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardCode.h"
#include "board/BoardCodeError.h"
#include "board/LevelRunManager.h"
#include "core/IAsyncHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PersistentStorage.h"
#include "engine/PlatformLog.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Toast.h"
#include "flow/Announcer.h"
#include "flow/ChapterAssetReader.h"
#include "flow/GM.h"
#include "flow/GameManager.h"
#include "flow/GameOverPopupView.h"
#include "flow/StoryManager.h"
#include "hints/GraphTipManager.h"
#include "hints/TipOverviewView.h"
#include "media/AudioManager.h"
#include "media/DefaultSoundTable.h"
#include "media/LanguageMemory.h"
#include "media/LanguageSwitchKey.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/AdsObject.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardCursor.h"
#include "scenes/BoardRefit.h"
#include "scenes/BoardZoom.h"
#include "scenes/ChapterBackdrop.h"
#include "scenes/CoachGuide.h"
#include "scenes/CoachMarkTemplate.h"
#include "scenes/GameAnnouncer.h"
#include "scenes/GamePlayTemplate.h"
#include "scenes/LeaveLevelTemplate.h"
#include "scenes/MenuTemplates.h"
#include "scenes/PlayScene.h"
#include "scenes/TipScene.h"
#include "scenes/UiRootTemplate.h"
#include "solver/DailyBoard.h"
#include "ui/AccessibilityKeeper.h"
#include "ui/ChapterPopupView.h"
#include "ui/DesktopKeys.h"
#include "ui/DrawPlanSelectView.h"
#include "ui/FocusNavigator.h"
#include "ui/FrameRateDisplay.h"
#include "ui/GamePlayView.h"
#include "ui/LeaveLevelPopupView.h"
#include "ui/LevelSelectView.h"
#include "ui/MainMenuView.h"
#include "ui/SettingView.h"
#include "ui/StarrySky.h"
#include "ui/UIManager.h"
#include "ui/VFXManager.h"

using Tovrin::Core::IAsyncHelper;

namespace {

// A system text in the language of the moment (its key while the tables are not there).
std::string SystemText(const std::string& key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedString_SystemTx(key) : key;
}

// Starts a level from the level select; a level the start found unplayable (its board could
// not be read) is then shown so there. Arguments by value: the coroutine frame keeps them.
engine::Task<void> StartLevel(engine::Ref<LevelSelectView> select, int nLevelID) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) co_return;
    engine::Task<void> ready = game->ReadyPlayLevelByIndex(nLevelID);
    co_await ready;
    if (LevelSelectView* view = select.Get()) view->RefreshLevelStatuses();
}

// The level select reads the catalogue and the game's current chapter, and starts levels.
void WireLevelSelect(LevelSelectView& view) {
    view.ReadChapterList = [] {
        std::vector<ChapterInfo> chapters;
        GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->GameLevelSettingSO) return chapters;
        for (const AssetReference_Chapter& entry : game->GameLevelSettingSO->AssetReference_ChapterList)
            chapters.push_back({entry.ShownNameKey(), entry.LevelCount, entry.ChapterIcon});
        return chapters;
    };
    view.GetCurrentChapterIndex = [] {
        GameManager* game = GameManager::Instance();
        return game ? game->CurrentChapterIndex : 0;
    };
    view.SetCurrentChapterIndex = [](int nChapterIndex) {
        if (GameManager* game = GameManager::Instance()) game->CurrentChapterIndex = nChapterIndex;
    };
    view.ReadyPlayLevelByIndex = [select = engine::Ref<LevelSelectView>(&view)](int nLevelID) {
        IAsyncHelper::Wrapper(StartLevel(select, nLevelID));
    };
    // Known from the chapter's latest load: showing the levels reads no board.
    view.ReadUnavailableLevels = [](int nChapterIndex) {
        GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->GameLevelSettingSO) return std::vector<int>{};
        return game->GameLevelSettingSO->UnavailableLevels(nChapterIndex);
    };
    // The marks and counts come from the player's results.
    view.ReadLevelMark = [](int nChapter, int nLevel) {
        const GameManager* game = GameManager::Instance();
        const int best = game ? game->Results.Best({nChapter, nLevel}) : 0;
        if (best == 0) return LevelItem::Mark::none;
        const int fewest = game->Fewest.Of({nChapter, nLevel});
        return fewest > 0 && best <= fewest ? LevelItem::Mark::fewest : LevelItem::Mark::won;
    };
    view.ReadChapterWon = [](int nChapter) {
        const GameManager* game = GameManager::Instance();
        return game ? game->RecordOf(nChapter).Won : 0;
    };
    // Back on the level select: the board scenes and the chapters are let go until the next level.
    view.ReleasePlayContent = [] {
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return;
        if (game->GameLevelSettingSO) game->GameLevelSettingSO->ClearAllChapter();
        game->UnloadPlayScene();
    };
    view.CreateChapterItems();
}

void WireGamePlay(GamePlayView& view) {
    view.OnPause = [](bool bPause) {
        if (GameManager* game = GameManager::Instance()) game->PauseGame(bPause);
    };
    view.OnRestart = [] {
        if (GameManager* game = GameManager::Instance()) game->ReplayThisLevel();
    };
    view.OnStop = [] {
        if (GameManager* game = GameManager::Instance()) game->StopGame();
    };
    view.OnUndo = [] {
        GameManager* game = GameManager::Instance();
        LevelRunManager* run = game ? game->LevelRun() : nullptr;
        if (run != nullptr) run->Undo(); // the level run ignores it while a jump plays
    };
    view.CanTakeBack = view.HasJumpsMade = [] {
        GameManager* game = GameManager::Instance();
        LevelRunManager* run = game ? game->LevelRun() : nullptr;
        return run != nullptr && run->GetOperateCommandMgr().ValidOperateCount() > 0;
    };
    if (JumpCountLabel* counter = view.JumpCount.Get()) {
        counter->ReadJumps = [] {
            GameManager* game = GameManager::Instance();
            LevelRunManager* run = game ? game->LevelRun() : nullptr;
            if (run == nullptr || !game->IsPlayingGame) return -1;
            return static_cast<int>(run->GetOperateCommandMgr().ValidOperateCount());
        };
        // Today's board shows its target, the proven fewest jumps.
        counter->ReadTarget = [] {
            const GameManager* game = GameManager::Instance();
            return game != nullptr && game->CurrentDaily() ? game->CurrentDaily()->Fewest : 0;
        };
    }
    view.DropSelection = [] {
        GameManager* game = GameManager::Instance();
        LevelRunManager* run = game ? game->LevelRun() : nullptr;
        return run != nullptr && run->DropSelection();
    };
    view.CanShare = [] {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->IsSingleBoard() && game->SingleKind() == GameManager::SingleBoardKind::Code;
    };
    view.OnShare = [] {
        const GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->IsSingleBoard()) return;
        std::string key = "gameplay_code_copied";
        try {
            engine::Engine::Current().Backend().SetClipboardText(BoardCode::Write(game->CurrentGridGraph()));
        } catch (const BoardCodeError& e) {
            engine::PlatformLog::Warning(std::string("the board was not shared: ") + e.what());
            key = BoardCodeError::TextKey(e.GetKind());
        }
        engine::Toast::Show(SystemText(key));
    };
    view.ReadBoardTitle = [] {
        const GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->IsSingleBoard()) return std::string();
        switch (game->SingleKind()) {
        case GameManager::SingleBoardKind::Code: return SystemText("gameplay_shared_board");
        case GameManager::SingleBoardKind::Daily: return SystemText("gameplay_daily_board");
        case GameManager::SingleBoardKind::File: break;
        }
        return std::string();
    };
    view.HasRecordedSolution = [] {
        GameManager* game = GameManager::Instance();
        LevelRunManager* run = game ? game->LevelRun() : nullptr;
        const GridGraph* board = run ? run->GetGridGraph() : nullptr;
        // The solution itself is read only when the hints open.
        return board != nullptr && (board->RecordChessPlan != nullptr || !board->RecordChessPlanKey.empty());
    };
}

void WireSetting(SettingView& view) {
    view.IsPlayingGame = [] {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->IsPlayingGame;
    };
    view.CurrentChapterBGM = [] {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->CurrentChapter() ? game->CurrentChapter()->BGM : std::string();
    };
    view.ChapterLevelCounts = [] {
        std::vector<std::int32_t> counts;
        const GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->GameLevelSettingSO) return counts;
        for (const auto& entry : game->GameLevelSettingSO->AssetReference_ChapterList) counts.push_back(entry.LevelCount);
        return counts;
    };
}

// The main menu shows the starry sky over its backdrop while it is open.
void WireMainMenu(MainMenuView& menu) {
    // Continue names and starts the furthest open level not yet won (or the last played).
    menu.ReadContinueLabel = [] {
        const GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->Results.Current().last) return std::string();
        const auto [chapter, level] = game->ContinueLevel();
        return GameManager::LevelLabel(chapter, level);
    };
    menu.OnContinue = [] {
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return;
        const auto [chapter, level] = game->ContinueLevel();
        game->CurrentChapterIndex = chapter;
        IAsyncHelper::Wrapper(game->ReadyPlayLevelByIndex(level));
    };
    // Today's board, with the days in a row it was won.
    menu.ReadDailyStatus = [] {
        const GameManager* game = GameManager::Instance();
        MainMenuView::DailyStatus status;
        if (game == nullptr || !game->Today || !game->MakeDailyBoard) return status;
        const engine::CalendarDate today = game->Today();
        status.Available = true;
        status.WonToday = game->Results.DailyBest(today) > 0;
        status.Streak = game->Results.DailyStreak(today);
        return status;
    };
    menu.OnDaily = [] {
        if (GameManager* game = GameManager::Instance()) IAsyncHelper::Wrapper(game->PlayDailyBoard());
    };
    VFXManager* vfx = VFXManager::Instance();
    if (vfx == nullptr) return;
    vfx->AttachStarrySky(menu.gameObject());
    menu.StarrySkyReady = [] { return VFXManager::Instance() != nullptr; };
    menu.OnStarrySkyShow = [] {
        if (VFXManager* v = VFXManager::Instance()) v->Show_StarrySky();
    };
    menu.OnStarrySkyHide = [] {
        if (VFXManager* v = VFXManager::Instance()) v->Hide_StarrySky();
    };
}

// The hint list reads the level now played and the level run's board, resumes play and pauses
// the random words.
void WireTipOverview(TipOverviewView& view) {
    view.ReadCurrentLevel = [] {
        GameManager* game = GameManager::Instance();
        return game ? TipRecord{game->CurrentChapterIndex, game->CurrentLevelIndex, game->SingleBoardTipData()}
                    : TipRecord{};
    };
    view.ReadGridGraph = []() -> const GridGraph* {
        const GameManager* game = GameManager::Instance();
        const LevelRunManager* run = game ? game->LevelRun() : nullptr;
        return run ? run->GetGridGraph() : nullptr;
    };
    view.OnReturn = [] {
        if (GameManager* game = GameManager::Instance()) game->PauseGame(false);
    };
    // The story words pause while the list is open.
    view.OnPlayRandomWords = [](bool bPause) { StoryManager::Instance().Logic_PlayRandom(bPause); };
}

void WireView(UIBase& view) {
    if (auto* menu = dynamic_cast<MainMenuView*>(&view)) WireMainMenu(*menu);
    if (auto* levelSelect = dynamic_cast<LevelSelectView*>(&view)) WireLevelSelect(*levelSelect);
    if (auto* gamePlay = dynamic_cast<GamePlayView*>(&view)) WireGamePlay(*gamePlay);
    if (auto* setting = dynamic_cast<SettingView*>(&view)) WireSetting(*setting);
    if (auto* tipOverview = dynamic_cast<TipOverviewView*>(&view)) WireTipOverview(*tipOverview);
}

// The chapter end and the closing screen move play on as the game manager does at a chapter's end.
void WireChapterEnd(ChapterPopupView& view) {
    view.ReadChapterCount = [] {
        const GameManager* game = GameManager::Instance();
        return game && game->GameLevelSettingSO ? game->GameLevelSettingSO->ChapterCount() : 0;
    };
    view.GetCurrentChapterIndex = [] {
        const GameManager* game = GameManager::Instance();
        return game ? game->CurrentChapterIndex : 0;
    };
    view.SetCurrentLevel = [](int nChapter, int nLevel) {
        if (GameManager* game = GameManager::Instance()) {
            game->CurrentChapterIndex = nChapter;
            game->CurrentLevelIndex = nLevel;
        }
    };
    view.StopGame = [] {
        if (GameManager* game = GameManager::Instance()) game->StopGame();
    };
}

// After the win popup of a chapter's first completion: the chapter end, or after the last
// chapter the closing screen, with the chapter's art, name and record.
void WireGameOver(GameOverPopupView& view, engine::Ref<ChapterPopupView> chapterEnd,
                  engine::Ref<ChapterPopupView> ending) {
    view.OpenChapterEnd = [chapterEnd, ending] {
        GameManager* game = GameManager::Instance();
        if (game == nullptr || !game->GameLevelSettingSO) return;
        const int chapters = game->GameLevelSettingSO->ChapterCount();
        const int current = game->CurrentChapterIndex;
        if (current < 0 || current >= chapters) return;
        const bool last = current + 1 >= chapters;
        ChapterPopupView* popup = last ? ending.Get() : chapterEnd.Get();
        if (popup == nullptr) return;
        const AssetReference_Chapter& entry =
            game->GameLevelSettingSO->AssetReference_ChapterList[static_cast<std::size_t>(current)];
        popup->Chapter = {entry.ShownNameKey(), entry.LevelCount, entry.ChapterIcon};
        popup->RecordInFewest = 0;
        popup->RecordLevels = 0;
        // The closing screen counts the whole game.
        for (int c = last ? 0 : current; c <= current; ++c) {
            const GameManager::ChapterRecord record = game->RecordOf(c);
            popup->RecordInFewest += record.InFewest;
            popup->RecordLevels += record.Levels;
        }
        popup->Open();
    };
}

// How long the message of a failed save stays: longer than a hint's, it is shown only once.
constexpr double kSaveFailureSeconds = 6.0;

// A failed save is told to the player on screen, once per run, in the language of the moment.
void WireSaveFailureNotice() {
    Tovrin::Core::GameSaveSystem::Instance().FailureNotice().SetShow(
        [](Tovrin::Core::SaveFailureNotice::Reason reason) {
            const std::string key = Tovrin::Core::SaveFailureNotice::MessageKey(reason);
            const LocalizationManager* texts = LocalizationManager::Instance();
            engine::Toast::Show(texts ? texts->GetLocalizedString_SystemTx(key) : key, kSaveFailureSeconds);
        });
}

void BuildAudio() {
    engine::GameObject* root = engine::GameObject::Create("AudioManager");
    auto* se = engine::GameObject::Create("SE", root)->AddComponent<engine::AudioSource>();
    auto* bgm = engine::GameObject::Create("BGM", root)->AddComponent<engine::AudioSource>();
    auto* audio = root->AddComponent<AudioManager>();
    audio->sources = DefaultSoundTable::Rows();
    audio->SetAudioSources(se, bgm);
    // Initialised by the game manager's start-up, once the saved switches are read.
    // F2 changes the language while playing.
    root->AddComponent<LanguageSwitchKey>();
    // The chosen language is remembered for the next run.
    root->AddComponent<LanguageMemory>();
    // Reduced motion and the text size reach every view, cell and effect of the open scenes.
    engine::GameObject::Create("Accessibility")->AddComponent<AccessibilityKeeper>();
}

} // namespace

void GameScene::Build(engine::Scene&, const NoWinWatch::Prover& prover, const Start& start) {
    const auto& today = start.today;
    RegisterPlayScene(prover);
    RegisterTipScene();
    ChapterAssetReader::RegisterLoaders();

    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    // The replay board's pictures are for the tip camera only.
    camera->cullingMask &= ~engine::Layers::Mask(engine::Layers::Define(GraphTipManager::kLayerName));
    // Small cells on a small screen: the board zooms and pans, with a fit button on the gameplay page.
    auto* zoom = camera->gameObject().AddComponent<BoardZoom>();

    auto* texts = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    WireSaveFailureNotice();
    BuildAudio();
    AdsObject::Build(); // rewarded ads: initialise as soon as the adapter registers

    engine::GameObject* vfxRoot = engine::GameObject::Create("VFXManager");
    vfxRoot->AddComponent<VFXManager>()->Star_vfx = StarrySky::Create(vfxRoot);

    engine::GameObject* uiRoot = UiRootTemplate::Build();
    UIManager* ui = uiRoot->GetComponentInChildren<UIManager>(true);
    // The chapter end and the closing screen: over the pages, opened after a win popup.
    engine::GameObject* popups = ui && ui->Popup ? &ui->Popup->Owner() : uiRoot;
    engine::Ref<ChapterPopupView> chapterEnd(MenuTemplates::ChapterPopup(popups)->GetComponent<ChapterPopupView>());
    engine::Ref<ChapterPopupView> ending(MenuTemplates::EndingPopup(popups)->GetComponent<ChapterPopupView>());
    for (ChapterPopupView* view : {chapterEnd.Get(), ending.Get()}) {
        view->OnCreate();
        WireChapterEnd(*view);
    }
    if (ui != nullptr) {
        ui->ViewCreatedHook.Add([chapterEnd, ending](UIBase& view) {
            WireView(view);
            if (auto* over = dynamic_cast<GameOverPopupView*>(&view)) WireGameOver(*over, chapterEnd, ending);
        });
    }
    if (ui != nullptr) {
        ui->ViewCreatedHook.Add([zoom = engine::Ref<BoardZoom>(zoom)](UIBase& view) {
            auto* gamePlay = dynamic_cast<GamePlayView*>(&view);
            if (gamePlay == nullptr || !zoom) return;
            engine::GameObject* fit = BoardZoom::BuildFitButton(&view.gameObject());
            fit->GetComponent<engine::Button>()->onClick.AddListener([zoom] {
                if (BoardZoom* z = zoom.Get()) z->FitWhole();
            });
            zoom->FitButton = fit;
            zoom->AcceptsInput = [page = engine::Ref<GamePlayView>(gamePlay)] {
                const UIManager* manager = UIManager::Instance();
                const GamePlayView* shown = page.Get();
                return shown != nullptr && manager != nullptr && manager->CurrentPage() == UIPage::GamePlay &&
                       shown->AcceptsKeys();
            };
        });
    }
#if defined(QUORBEL_DEV_LOGGING)
    // The settings page's development button shows and hides the frame rate, as F3 does.
    if (ui != nullptr) {
        ui->ViewCreatedHook.Add([display = engine::Ref<FrameRateDisplay>(
                                     uiRoot->GetComponentInChildren<FrameRateDisplay>(true))](UIBase& view) {
            if (auto* setting = dynamic_cast<SettingView*>(&view))
                setting->OnToggleFrameRate = [display] {
                    if (FrameRateDisplay* d = display.Get()) d->Toggle();
                };
        });
    }
#endif
    // Escape, undo, restart and hint keys; the focus ring over the views (Tab, arrows, Enter);
    // the arrow keys and Enter on the board. A controller's buttons do the same (NavInput).
    uiRoot->AddComponent<DesktopKeys>();
    auto* focus = uiRoot->AddComponent<FocusNavigator>();
    auto* cursor = uiRoot->AddComponent<BoardCursor>();
    cursor->Focus = focus;
    // The colouring-plan prompt: a scene object of its own, shown over the pages when opened.
    engine::GameObject* drawPlan = GamePlayTemplate::BuildDrawPlanSelect(ui ? &ui->Popup->Owner() : uiRoot);
    // The question before leaving a level with jumps made, and the coach marks on the gameplay page.
    LeaveLevelPopupView* leave = LeaveLevelTemplate::Build(ui ? &ui->Popup->Owner() : uiRoot);
    auto* coach = engine::GameObject::Create("CoachGuide")->AddComponent<CoachGuide>();
    if (ui != nullptr)
        ui->ViewCreatedHook.Add(
            [leave = engine::Ref<LeaveLevelPopupView>(leave), guide = engine::Ref<CoachGuide>(coach)](UIBase& view) {
                CoachGuide* g = guide.Get();
                if (auto* gamePlay = dynamic_cast<GamePlayView*>(&view)) {
                    gamePlay->LeavePopup = leave;
                    if (g != nullptr) {
                        g->Page = gamePlay;
                        g->Mark = CoachMarkTemplate::Build(&gamePlay->gameObject());
                    }
                }
                if (auto* setting = dynamic_cast<SettingView*>(&view))
                    setting->OnShowTipsAgain = [guide] {
                        if (CoachGuide* again = guide.Get()) again->ShowTipsAgain();
                    };
            });

    engine::GameObject* gameObject = engine::GameObject::Create("GameManager");
    auto* game = gameObject->AddComponent<GameManager>();
    game->mGamePlaySceneReference = std::string(PlayScene::kKey);
    game->mTipSceneReference = std::string(TipScene::kKey);
    game->GameLevelSettingSO = std::make_shared<GameLevelSettingSO>(ChapterAssetReader::LoadCatalogue(kCatalogueKey));
    game->StartNotice = start.notice;
    game->StartBoard = start.codeBoard;
    // Today's board: made from the date by the generator and proven by the solver, which the
    // game manager does not reach itself.
    if (today) {
        game->Today = today;
        game->MakeDailyBoard = [](const engine::CalendarDate& date) {
            quorbel::solver::DailyBoard daily = quorbel::solver::DailyBoard::Make(date);
            engine::PlatformLog::Detail("today's board " + date.ToString() + ": " + BoardCode::Write(daily.Board) +
                                        ", fewest " + std::to_string(daily.Fewest) + " jumps, rated " +
                                        std::to_string(daily.Difficulty) + " (seed " + std::to_string(daily.Seed) + ")");
            return GameManager::DailyBoardInfo{date, std::move(daily.Board), daily.Fewest};
        };
    }
    try {
        game->Fewest = ProvenFewest::Load();
    } catch (const std::exception& e) {
        // Play goes on; wins are then compared with the player's own best only.
        engine::PlatformLog::Error(std::string("proven fewest jumps not read: ") + e.what());
    }
    // The board is seen whole through the main camera, centred on the cells' parent.
    game->BoardReadyHook.Add([prompt = engine::Ref<DrawPlanSelectView>(drawPlan->GetComponent<DrawPlanSelectView>())](
                                 const GridGraph& board) {
        if (DrawPlanSelectView* view = prompt.Get())
            view->mDyeSelectInfo = {board.DyeSelectInfo.Question, board.DyeSelectInfo.Yes, board.DyeSelectInfo.No};
    });
    game->BoardReadyHook.Add([game](const GridGraph& board) {
        LevelRunManager* run = LevelRunManager::Instance();
        const engine::GameObject* parent = run ? run->GridParent.Get() : nullptr;
        engine::Camera* fitted = BoardCamera::Fit(board, parent ? parent->GetTransform().Position().XY() : engine::Vec2{});
        // The story banner never covers a cell: the fit makes room for it while it is shown.
        if (UIBase* words = UIManager::Instance() ? UIManager::Instance()->PopupView(UIPopup::RandomWords) : nullptr) {
            auto* refit = fitted->gameObject().GetComponent<BoardRefit>();
            refit->bannerView = &words->gameObject();
            refit->banner = words->gameObject().Find("Panel")->GetComponent<engine::RectTransform>();
            refit->Refit();
        }
        // Each chapter has its own sky behind the board.
        ChapterBackdrop::Show(*fitted, game->CurrentChapterIndex);
    });
    // Progress worth keeping: after a win the platform is asked to keep the files even when
    // space runs short (a browser asks once per run; on a desktop nothing happens).
    game->WinStoryHook.Add([] { engine::PersistentStorage::AskToKeepFiles(); });
    // The replay board takes over each level's board (the tip scene is loaded by then).
    game->BoardReadyHook.Add([](const GridGraph& board) {
        if (GraphTipManager* tips = GraphTipManager::Instance()) tips->RefreshGridGraph(board);
    });
    // Each level's start decides its coach mark (the hook runs at the very end of a level start).
    game->RandomWordsHook.Add([guide = engine::Ref<CoachGuide>(coach)](const GridGraph& board) {
        if (CoachGuide* g = guide.Get()) g->OnLevelStart(board);
    });
    // The story words: the start word, the random words and the game-over popup's text.
    if (ui != nullptr) StoryManager::Instance().Attach(*game, *ui);
    // What a sighted player sees happen, told to assistive technology (after the story words,
    // so a level's start word is up before the level is said).
    Announcer& announcer =
        GameAnnouncer::Build(*game, ui, *texts, cursor, coach,
                             {chapterEnd.Get(), ending.Get(), leave, drawPlan->GetComponent<DrawPlanSelectView>()});
    // The control that takes the keyboard's or the controller's focus is said with its state;
    // the board, by the cell under its cursor.
    focus->FocusChangedHook.Add([said = engine::Ref<Announcer>(&announcer)](const FocusInfo& info) {
        Announcer* a = said.Get();
        if (a == nullptr) return;
        if (info.kind == FocusInfo::Kind::Board) {
            a->AnnounceBoardFocus();
            return;
        }
        const Announcer::Control kind = info.kind == FocusInfo::Kind::Switch   ? Announcer::Control::Switch
                                        : info.kind == FocusInfo::Kind::Choice ? Announcer::Control::Choice
                                                                               : Announcer::Control::Button;
        a->AnnounceControl(kind, info.label, info.group, info.stateText, info.on);
    });
#if defined(QUORBEL_DEV_LOGGING)
    gameObject->AddComponent<GM>();
#endif
}

void RegisterGameScene(NoWinWatch::Prover prover, GameScene::Start start) {
    engine::SceneManager::Register(std::string(GameScene::kKey), [prover, start](engine::Scene& scene) {
        GameScene::Build(scene, prover, start);
    });
    RegisterPlayScene(prover);
    RegisterTipScene();
}
