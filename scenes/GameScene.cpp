// Builds the game scene and wires the plain views' hooks to the game manager.
#include "scenes/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "board/LevelRunManager.h"
#include "core/IAsyncHelper.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "flow/ChapterAssetReader.h"
#include "flow/GM.h"
#include "flow/GameManager.h"
#include "media/AudioManager.h"
#include "media/DefaultSoundTable.h"
#include "media/LanguageSwitchKey.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/BoardCamera.h"
#include "scenes/ChapterBackdrop.h"
#include "scenes/PlayScene.h"
#include "scenes/TipScene.h"
#include "scenes/UiRootTemplate.h"
#include "ui/MainMenuView.h"
#include "ui/StarrySky.h"
#include "ui/VFXManager.h"
#include "ui/GameOverPopupView.h"
#include "ui/GamePlayView.h"
#include "ui/LevelSelectView.h"
#include "ui/UIManager.h"

using Tovrin::Core::IAsyncHelper;

namespace {

// What the level select shows: every chapter of the catalogue with the player's progress.
std::vector<LevelSelectView::ChapterInfo> ReadChapters() {
    std::vector<LevelSelectView::ChapterInfo> chapters;
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->GameLevelSettingSO) return chapters;
    const auto& progress = Tovrin::Core::GameSaveSystem::Instance().UserSlotData().PlayerGlobalData;
    const LocalizationManager* texts = LocalizationManager::Instance();
    const auto& list = game->GameLevelSettingSO->AssetReference_ChapterList;
    for (std::size_t c = 0; c < list.size(); ++c) {
        LevelSelectView::ChapterInfo info;
        info.name = texts ? texts->GetLocalizedString_LevelWord(list[c].ChapterNameKey) : std::string();
        if (info.name.empty()) info.name = list[c].ChapterNameKey;
        info.levelCount = list[c].LevelCount;
        const auto index = static_cast<std::int32_t>(c);
        info.unlocked = index <= progress.UnlockChapterIndex && c < progress.UnlockLevelList().size();
        info.openLevels = info.unlocked ? progress.GetChapterUnlockLevel(index) + 1 : 0;
        chapters.push_back(std::move(info));
    }
    return chapters;
}

void WireLevelSelect(LevelSelectView& view) {
    view.ReadChapters = &ReadChapters;
    view.ReadCurrentChapter = [] {
        GameManager* game = GameManager::Instance();
        return game ? game->CurrentChapterIndex : 0;
    };
    view.OnChapterPressed = [](int nChapterIndex) {
        if (GameManager* game = GameManager::Instance()) game->CurrentChapterIndex = nChapterIndex;
    };
    view.OnLevelPressed = [](int nLevelID) {
        if (GameManager* game = GameManager::Instance()) IAsyncHelper::Wrapper(game->ReadyPlayLevelByIndex(nLevelID));
    };
    // Back on the level select: the board scenes and the chapters are let go until the next level.
    view.OnOpenFinished = [] {
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return;
        if (game->GameLevelSettingSO) game->GameLevelSettingSO->ClearAllChapter();
        game->UnloadPlayScene();
    };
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
    view.HasRecordedSolution = [] {
        GameManager* game = GameManager::Instance();
        LevelRunManager* run = game ? game->LevelRun() : nullptr;
        const GridGraph* board = run ? run->GetGridGraph() : nullptr;
        return board != nullptr && board->RecordChessPlan != nullptr;
    };
}

void WireGameOver(GameOverPopupView& view) {
    view.OnNext = [] {
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return;
        if (game->IsChapterLastLevel()) {
            game->TheChapterPlayOver(); // closes every recorded popup itself
            return;
        }
        IAsyncHelper::Wrapper(game->GoNextLevel());
        if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(UIPopup::GameOver);
    };
}

// The main menu shows the starry sky over its backdrop while it is open.
void WireMainMenu(MainMenuView& menu) {
    VFXManager* vfx = VFXManager::Instance();
    if (vfx == nullptr) return;
    vfx->AttachStarrySky(menu.gameObject());
    menu.OnStarrySkyShow = [] {
        if (VFXManager* v = VFXManager::Instance()) v->Show_StarrySky();
    };
    menu.OnStarrySkyHide = [] {
        if (VFXManager* v = VFXManager::Instance()) v->Hide_StarrySky();
    };
}

void WireView(UIBase& view) {
    if (auto* menu = dynamic_cast<MainMenuView*>(&view)) WireMainMenu(*menu);
    if (auto* levelSelect = dynamic_cast<LevelSelectView*>(&view)) WireLevelSelect(*levelSelect);
    if (auto* gamePlay = dynamic_cast<GamePlayView*>(&view)) WireGamePlay(*gamePlay);
    if (auto* gameOver = dynamic_cast<GameOverPopupView*>(&view)) WireGameOver(*gameOver);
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
}

} // namespace

void GameScene::Build(engine::Scene&) {
    RegisterPlayScene();
    RegisterTipScene();
    ChapterAssetReader::RegisterLoaders();

    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;

    engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    BuildAudio();

    engine::GameObject* vfxRoot = engine::GameObject::Create("VFXManager");
    vfxRoot->AddComponent<VFXManager>()->Star_vfx = StarrySky::Create(vfxRoot);

    engine::GameObject* uiRoot = UiRootTemplate::Build();
    UIManager* ui = uiRoot->GetComponentInChildren<UIManager>(true);
    if (ui != nullptr) ui->ViewCreatedHook.Add(&WireView);

    engine::GameObject* gameObject = engine::GameObject::Create("GameManager");
    auto* game = gameObject->AddComponent<GameManager>();
    game->mGamePlaySceneReference = std::string(PlayScene::kKey);
    game->mTipSceneReference = std::string(TipScene::kKey);
    game->GameLevelSettingSO = std::make_shared<GameLevelSettingSO>(ChapterAssetReader::LoadCatalogue(kCatalogueKey));
    // The board is seen whole through the main camera, centred on the cells' parent.
    game->BoardReadyHook.Add([game](const GridGraph& board) {
        LevelRunManager* run = LevelRunManager::Instance();
        const engine::GameObject* parent = run ? run->GridParent.Get() : nullptr;
        engine::Camera* fitted = BoardCamera::Fit(board, parent ? parent->GetTransform().Position().XY() : engine::Vec2{});
        // Each chapter has its own sky behind the board.
        ChapterBackdrop::Show(*fitted, game->CurrentChapterIndex);
    });
    // The game-over popup shows the won level's win word.
    game->GameOverHook.Add([](UIBase& view, const GridGraph& board) {
        auto* popup = dynamic_cast<GameOverPopupView*>(&view);
        const LocalizationManager* texts = LocalizationManager::Instance();
        if (popup != nullptr && texts != nullptr) popup->SetWinWord(texts->GetLocalizedString_LevelWord(board.WinWord));
    });
#if defined(QUORBEL_DEV_LOGGING)
    gameObject->AddComponent<GM>();
#endif
}

void RegisterGameScene() {
    engine::SceneManager::Register(std::string(GameScene::kKey), &GameScene::Build);
    RegisterPlayScene();
    RegisterTipScene();
}
