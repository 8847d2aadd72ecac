// The game scene's ad object in a run of the real game, headless: it initialises at once and
// keeps a video ready, a video is watched and a play fails, and the app key never shows up in
// the platform log, on screen or in any file the game writes in its data folder.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/IAsyncHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ThreadPool.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/RewardedVideoService.h"
#include "engine/audio/Audio.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/TextLabel.h"
#include "engine/render/WorldText.h"
#include "hints/AdvProxy.h"
#include "save/GameSaveSystem.h"
#include "scenes/GameScene.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

namespace {

constexpr const char* kKey = "k3y-Zq8-never-shown";

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every text a view or world label shows now.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    engine::SceneWalker::ForEachActive([&](engine::GameObject& g) {
        if (auto* label = g.GetComponent<engine::TextLabel>()) texts.push_back(label->Text());
        if (auto* label = g.GetComponent<engine::WorldText>()) texts.push_back(label->Text());
        return true;
    });
    return texts;
}

TEST(AdsObjectTest, AWholeRunNeverShowsOrWritesTheAppKey) {
    testsupport::CapturedLog log;
    testsupport::TempDataFolder data;
    std::ofstream(data.Path() / engine::AdsSettings::kFileName)
        << R"({"appId": "app-7", "appKey": ")" << kKey
        << R"(", "placementId": "hint-7", "debugLog": true, "initSeconds": 0.1, "loadSeconds": 0.2, "playFailures": 1})";
    Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
    engine::Audio::SetDevice(nullptr);
    {
        engine::Engine eng;
        RegisterGameScene();
        Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
        ASSERT_TRUE(eng.RunUntil([] { return AdvProxy::Instance() && AdvProxy::Instance()->RewardedAdLoaded; }, 600));
        AdvProxy& proxy = *AdvProxy::Instance();
        std::vector<bool> shown;
        proxy.ERewardedAd_ShowResult.Add([&](bool b) { shown.push_back(b); });

        proxy.ShowRewardedAd(); // the first play fails, as the settings say
        proxy.ShowRewardedAd();
        eng.RunFrames(4 * 60);
        engine::GameObject* screen = eng.Scenes().ActiveScene()->Find(engine::RewardedVideoService::kScreenName);
        ASSERT_NE(screen, nullptr);
        for (const std::string& text : ShownTexts()) EXPECT_EQ(text.find(kKey), std::string::npos) << text;
        eng.GetInput().QueueTapObject(screen->Find(engine::RewardedVideoService::kCloseButtonName));
        ASSERT_TRUE(eng.RunUntil([&] { return shown.size() == 2 && proxy.RewardedAdLoaded; }, 600));
        EXPECT_EQ(shown, (std::vector<bool>{false, true}));

        engine::Task<void> save = Tovrin::Core::GameSaveSystem::Instance().Save();
        ASSERT_TRUE(eng.RunUntil([&] { return save.IsDone(); }, 600));
        eng.NotifyApplicationQuit();
    }
    engine::ThreadPool::Shared().WaitIdle();
    Tovrin::Core::GameSaveSystem::Instance().ResetForTests();

    EXPECT_EQ(log.Count("初始化广告  app-7   hint-7"), 1u);
    EXPECT_GT(log.Count("rewarded video: "), 4u); // the debug log was on
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    int written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        if (!entry.is_regular_file() || entry.path().filename() == engine::AdsSettings::kFileName) continue;
        ++written;
        EXPECT_EQ(ReadWhole(entry.path()).find(kKey), std::string::npos) << entry.path();
    }
    EXPECT_GT(written, 0); // the save file at least
}

} // namespace
