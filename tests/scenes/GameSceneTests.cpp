// The game scene's wiring of failed saves: the player is told once per run, on screen and in the
// language of the run, and a save after the fault is mended writes the newest progress.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/LevelRunManager.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetService.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/render/Toast.h"
#include "flow/GameManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/GameScene.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

// Frames any one step may take; only a hang reaches it.
constexpr int kFrames = 600;

struct SaveFailureCase {
    const char* locale;
    const char* message; // the string table's words for a data folder that cannot be written
};

class GameSceneSaveFailureTest : public ::testing::TestWithParam<SaveFailureCase> {
protected:
    void SetUp() override {
        engine::Screen::SetSize(900, 1950);
        engine::Toast::Clear();
        assets.CopyShippedMedia();
        engine::Localization::ResetForTests();
        engine::Localization::Initialize(GetParam().locale);
        // Two pieces and a gap, three times over.
        assets.Write("boards/b.json", R"({"Row": 1, "Column": 3, "gridNodes": [
          {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"},
          {"Position": {"X": 2, "Y": 0}, "Status": "Empty"}]})");
        assets.Write("chapters/c1.json", R"({"GridGraphList": ["boards/b.json", "boards/b.json", "boards/b.json"]})");
        assets.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [
          {"AssetReferenceChapter": "chapters/c1.json", "ChapterNameKey": "chapter1_name", "LevelCount": 3,
           "ChapterIcon": "sprites/chapters/chapter1.svg"}]})");
        // A data folder path that is a regular file: no save can be written, not even by root.
        std::ofstream(data.Path() / "not-a-folder") << "x";
        engine::DataFolder::SetOverride(data.Path() / "not-a-folder");
        Tovrin::Core::GameSaveSystem::Instance().ResetForTests(); // a fresh process
        engine::Audio::SetDevice(nullptr);
    }
    void TearDown() override {
        engine::Toast::Clear();
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::DataFolder::ClearOverride();
        engine::Screen::Reset();
    }

    // Plays the current level to its win, as the level run's win hook does.
    void WinLevel(engine::Engine& eng) {
        GameManager& game = *GameManager::Instance();
        ASSERT_TRUE(eng.RunUntil([&] { return game.IsPlayingGame && !game.IsReadying() && game.LevelRun(); }, kFrames));
        game.GameWin();
    }
    bool SavedOnce(engine::Engine& eng, std::size_t failures) {
        return eng.RunUntil([&] { return log.Count("were not saved") == failures; }, kFrames);
    }

    testsupport::TempAssetRoot assets;
    testsupport::TempFolder data{"quorbel_scene_save"};
    testsupport::CapturedLog log;
};

TEST_P(GameSceneSaveFailureTest, IsShownOnceInThePlayersLanguageAndTheMendedSaveWritesEverything) {
    engine::Engine eng;
    RegisterGameScene();
    Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
    ASSERT_TRUE(eng.RunUntil(
        [] { return UIManager::Instance() && UIManager::Instance()->CurrentPage() == UIPage::MainMenu; }, kFrames));
    GameManager& game = *GameManager::Instance();
    game.SelectChapter(0);
    Tovrin::Core::IAsyncHelper::Wrapper(game.ReadyPlayLevelByIndex(0));

    WinLevel(eng);
    ASSERT_TRUE(SavedOnce(eng, 1));
    EXPECT_EQ(engine::Toast::Text(), GetParam().message);
    engine::Toast::Clear();

    // The next level's win fails too: logged, not shown again.
    Tovrin::Core::IAsyncHelper::Wrapper(game.GoNextLevel());
    WinLevel(eng);
    ASSERT_TRUE(SavedOnce(eng, 2));
    EXPECT_FALSE(engine::Toast::IsShowing()) << engine::Toast::Text();
    EXPECT_EQ(log.Count("unobserved"), 0u);

    // Once the folder can be written, the next save holds the progress of every win.
    engine::DataFolder::SetOverride(data.Path());
    Tovrin::Core::IAsyncHelper::Wrapper(game.GoNextLevel());
    WinLevel(eng);
    const std::filesystem::path file = data.Path() / "QuorbelV0-0.json";
    ASSERT_TRUE(eng.RunUntil([&] { return std::filesystem::exists(file); }, kFrames));
    std::ifstream in(file);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(saved.find(R"("UnlockLevelList":[2])"), std::string::npos) << saved;
    EXPECT_FALSE(engine::Toast::IsShowing());
    eng.NotifyApplicationQuit();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GameSceneSaveFailureTest,
    ::testing::Values(SaveFailureCase{"en", "Progress is not being saved: the data folder cannot be written."},
                      SaveFailureCase{"zh-Hans", "进度未保存：数据文件夹无法写入。"}),
    [](const auto& info) {
        return std::string(info.param.locale) == "en" ? std::string("English") : std::string("Chinese");
    });

} // namespace
