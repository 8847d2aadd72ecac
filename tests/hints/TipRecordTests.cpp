// The hint record of a board played outside the chapters, through the whole game headless: a hint
// unlocked by a watched video shows as unlocked for the run and never reaches the save.
// SPDX-License-Identifier: MIT
#include "hints/TipRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/BoardLocator.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetPaths.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "flow/GameManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/GameScene.h"
#include "tests/support/FindNamed.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

using Tovrin::Core::GameSaveSystem;

// Frames any one step may take: game-time waits of the ad service and the clips, not threads.
constexpr int kFrames = 600;

class OutsideBoardHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(900, 1950);
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
        GameSaveSystem::Instance().ResetForTests();
        engine::Audio::SetDevice(nullptr);
        RegisterGameScene();
        Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
        ASSERT_TRUE(eng.RunUntil([] { return UI() && UI()->CurrentPage() == UIPage::MainMenu; }, kFrames));
    }
    void TearDown() override {
        eng.NotifyApplicationQuit();
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::Screen::Reset();
        GameSaveSystem::Instance().ResetForTests();
    }

    static UIManager* UI() { return UIManager::Instance(); }
    engine::GameObject* Find(const std::string& path) {
        for (engine::Scene* scene : eng.Scenes().OpenScenes())
            if (engine::GameObject* found = scene->Find(path)) return found;
        return nullptr;
    }
    // Taps an object and runs the two frames of the press.
    void Tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        eng.GetInput().QueueTapObject(object);
        eng.RunFrames(2);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    testsupport::TempDataFolder data;
    testsupport::TempFolder folder{"outside_board"};
    engine::Engine eng;
};

TEST_F(OutsideBoardHintTest, AWatchedVideosHintIsKeptForTheRunAndNeverSaved) {
    // A shipped level's board copied outside the assets: the chapters do not hold it.
    const auto file = folder.Path() / "mine.json";
    std::filesystem::copy_file(engine::AssetPaths::Resolve("boards/c1/level02.json"), file);
    auto playing = GameManager::Instance()->PlayBoard(BoardLocator::Load(file.string()));
    ASSERT_TRUE(eng.RunUntil([&] { return playing.IsDone(); }, kFrames));
    playing.Result();

    // The ad service with its default settings has a video within 2 s of game time.
    eng.RunFrames(120);
    Tap(testsupport::FindNamed(&UI()->PageView(UIPage::GamePlay)->gameObject(), "TipBtn"));
    const std::string entry = "UIRoot/Popup/TipOverviewView/Panel/List/Content/TipUnit_0";
    ASSERT_TRUE(eng.RunUntil([&] { return Shown(entry + "/LoadSuccess_Status"); }, kFrames));
    Tap(Find(entry));
    ASSERT_TRUE(eng.RunUntil([&] { return Shown("RewardedVideo/CloseBtn"); }, kFrames));
    Tap(Find("RewardedVideo/CloseBtn"));
    ASSERT_TRUE(eng.RunUntil([&] { return Shown(entry + "/Unlock_Status"); }, kFrames));

    // Unlocked for this run: the hint opens.
    Tap(Find(entry));
    ASSERT_TRUE(eng.RunUntil([&] { return Shown("UIRoot/Popup/TipDetailView"); }, kFrames));
    ASSERT_NE(GameManager::Instance()->SingleBoardTipData(), nullptr);
    EXPECT_EQ(GameManager::Instance()->SingleBoardTipData()->GetLevelTipUnlockedNum(0, 0), 0);

    // Level 1-1 of the save has no hint, in memory or on disk.
    eng.RunFrames(30); // a save started by mistake would have landed by now
    EXPECT_EQ(GameSaveSystem::Instance().UserSlotData().TipData.GetLevelTipUnlockedNum(0, 0), -1);
    if (std::filesystem::exists(data.SaveFile())) {
        const std::string saved = engine::Files::ReadAllText(data.SaveFile());
        EXPECT_NE(saved.find("\"ChatperTipDataDict\":{}"), std::string::npos) << saved;
    }
}

} // namespace
