// Headless start-up from nothing to the open main menu (no save file and nothing cached, or a
// save file and warm caches), and a level start from its button to the first playable frame.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "board/LevelRunManager.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetService.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "flow/GameManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/GameScene.h"
#include "ui/LevelSelectView.h"
#include "ui/UIManager.h"

namespace {

constexpr int kFrames = 2000;

std::filesystem::path FreshFolder() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("quorbel_flow_bench_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

void Prepare() {
    engine::Screen::SetSize(900, 1950);
    engine::Localization::ResetForTests();
    engine::Localization::Initialize("en");
    engine::Audio::SetDevice(nullptr);
    Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
}

// Loads the game scene and runs frames until its main menu is the current page.
bool StartToMainMenu(engine::Engine& eng) {
    RegisterGameScene();
    Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
    return eng.RunUntil([] { return UIManager::Instance() && UIManager::Instance()->CurrentPage() == UIPage::MainMenu; }, kFrames);
}

engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->Name() == name) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* found = FindNamed(root->Child(i), name)) return found;
    return nullptr;
}

void BM_StartToMainMenu_Cold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = FreshFolder();
        engine::DataFolder::SetOverride(folder);
        engine::AssetService::ReleaseAll();
        Prepare();
        state.ResumeTiming();
        {
            engine::Engine eng;
            if (!StartToMainMenu(eng)) state.SkipWithError("the main menu never opened");
            state.PauseTiming();
            eng.NotifyApplicationQuit();
        }
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainMenu_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToMainMenu_Warm(benchmark::State& state) {
    const auto folder = FreshFolder();
    engine::DataFolder::SetOverride(folder);
    {
        // One start writes the save file and fills the caches.
        Prepare();
        engine::Engine eng;
        StartToMainMenu(eng);
        auto save = Tovrin::Core::GameSaveSystem::Instance().Save();
        eng.RunUntil([&] { return save.IsDone(); }, kFrames);
        eng.NotifyApplicationQuit();
    }
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        state.ResumeTiming();
        engine::Engine eng;
        if (!StartToMainMenu(eng)) state.SkipWithError("the main menu never opened");
        state.PauseTiming();
        eng.NotifyApplicationQuit();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToMainMenu_Warm)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the first level's button on the level select to the first frame the board takes presses
// (the chapter, the play and tip scenes loaded afresh each time).
void BM_LevelButtonToPlayable(benchmark::State& state) {
    const auto folder = FreshFolder();
    engine::DataFolder::SetOverride(folder);
    // The asset cache outlives an engine: a chapter still held by the previous run would be
    // shared instead of read.
    engine::AssetService::ReleaseAll();
    Prepare();
    engine::Engine eng;
    if (!StartToMainMenu(eng)) state.SkipWithError("the main menu never opened");
    UIManager& ui = *UIManager::Instance();
    GameManager& game = *GameManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        game.StopGame();
        ui.CloseAllUIPopup();
        ui.OpenUIPage(UIPage::LevelSelect);
        // The level select's opening clip releases the play scenes and the chapters, so every
        // start reads its chapter and builds its scenes again, as the first start of a session does.
        const bool released = eng.RunUntil(
            [&] {
                const auto& loaded = game.GameLevelSettingSO->ChapterLoadStatusList;
                return !game.bLoadedLevelScene && game.LevelRun() == nullptr &&
                       std::none_of(loaded.begin(), loaded.end(), [](bool b) { return b; });
            },
            kFrames);
        if (!released) {
            state.SkipWithError("the level select kept the play scenes or a chapter");
            break;
        }
        engine::GameObject* button = FindNamed(&ui.PageView(UIPage::LevelSelect)->gameObject(), "Level_1");
        state.ResumeTiming();
        eng.GetInput().QueueTapObject(button);
        const bool playable = eng.RunUntil(
            [&] {
                LevelRunManager* run = game.LevelRun();
                return game.IsPlayingGame && !game.IsReadying() && run && run->CanPlay;
            },
            kFrames);
        if (!playable) state.SkipWithError("the level never became playable");
    }
    eng.NotifyApplicationQuit();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelButtonToPlayable)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
