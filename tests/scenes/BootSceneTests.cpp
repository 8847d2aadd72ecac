// The boot scene, headless, with a stand-in game scene: the video on screen mid-clip, the pulsing
// indicator after the clip while the load goes on, and the failure message in both languages.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/SceneManager.h"
#include "engine/TaskCompletionSource.h"
#include "engine/localization/Localization.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "engine/video/VideoPlayer.h"
#include "flow/SplashScreen.h"
#include "scenes/BootScene.h"
#include "tests/support/CapturedLog.h"

namespace {

constexpr const char* kStandInGame = "test/boot-stand-in-game";
std::optional<engine::TaskCompletionSource<void>> gGameReady;

class BootSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        engine::Localization::ResetForTests();
        // A game scene that loads only when the test says so.
        gGameReady.emplace();
        engine::SceneManager::Register(
            kStandInGame, [](engine::Scene&) { engine::GameObject::Create("Game"); },
            [] { return gGameReady->GetTask(); });
        headless = dynamic_cast<engine::HeadlessBackend*>(&engine.Backend());
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Localization::ResetForTests();
        gGameReady.reset();
    }

    // Loads the boot scene; its splash asks for gameKey instead of the real game scene.
    void Boot(const std::string& gameKey, bool playClip = true) {
        auto load = BootScene::Start(engine, playClip);
        engine.Step();
        ASSERT_TRUE(load.IsDone());
        scene = engine.Scenes().Get(load.Result());
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->Find("Splash"), nullptr);
        splash = scene->Find("Splash")->GetComponent<SplashScreen>();
        ASSERT_EQ(splash->_firstSceneReference.RuntimeKey(), BootScene::kFirstSceneKey);
        splash->_firstSceneReference = gameKey; // before its Start, in the next frame
    }
    engine::GameObject* Find(const char* path) const { return scene->Find(path); }

    // Writes the picture to $QUORBEL_SCREENSHOT_DIR when it is set, to look at by eye.
    engine::PixelBuffer Shot(const std::string& name) {
        if (const char* dir = std::getenv("QUORBEL_SCREENSHOT_DIR"))
            headless->SaveScreenshot(engine, std::filesystem::path(dir) / name);
        return headless->Capture(engine);
    }

    testsupport::CapturedLog log;
    engine::Engine engine;
    engine::HeadlessBackend* headless = nullptr;
    engine::Scene* scene = nullptr;
    engine::Ref<SplashScreen> splash;
};

bool IsBlack(engine::Rgba8 p) { return p.r < 8 && p.g < 8 && p.b < 8; }

TEST_F(BootSceneTest, MidVideoTheClipFillsTheScreenAndNothingCoversIt) {
    Boot(kStandInGame);
    engine.RunFrames(60); // one second into the two-second clip
    auto* player = splash->VideoPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ClipKey(), BootScene::kClipKey);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(Find("BootOverlay/Loading")->ActiveSelf());
    EXPECT_FALSE(Find("BootOverlay/LoadFailed")->ActiveSelf());

    const engine::PixelBuffer shot = Shot("boot-mid-video.png");
    ASSERT_EQ(shot.width, engine::Screen::Width());
    // The picture is drawn: the screen's middle shows the clip's frame, not the black backdrop,
    // and its colour is the decoded frame's colour there.
    const engine::PixelBuffer& frame = player->Picture()->Pixels();
    const engine::Rgba8 middle = shot.At(shot.width / 2, shot.height / 2);
    const engine::Rgba8 source = frame.At(frame.width / 2, frame.height / 2);
    EXPECT_FALSE(IsBlack(middle));
    EXPECT_NEAR(middle.r, source.r, 24);
    EXPECT_NEAR(middle.g, source.g, 24);
    EXPECT_NEAR(middle.b, source.b, 24);
}

TEST_F(BootSceneTest, AfterTheClipTheIndicatorPulsesUntilTheGameSceneTakesOver) {
    Boot(kStandInGame);
    engine.RunFrames(125);
    engine::GameObject* loading = Find("BootOverlay/Loading");
    ASSERT_TRUE(loading->ActiveInHierarchy());
    auto* pulse = loading->GetComponent<engine::AnimationPlayer>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->CurrentClip(), BootScene::kPulseClip);
    // Each dot is brightest at its own moment: sample the three alphas over one round.
    auto alpha = [&](int dot) {
        return Find(("BootOverlay/Loading/Dot" + std::to_string(dot)).c_str())->GetComponent<engine::Image>()->color.a;
    };
    float brightest[3] = {0, 0, 0};
    int brightestFrame[3] = {0, 0, 0};
    for (int f = 0; f < 72; ++f) {
        engine.Step();
        for (int d = 0; d < 3; ++d)
            if (alpha(d) > brightest[d]) brightest[d] = alpha(d), brightestFrame[d] = f;
    }
    for (int d = 0; d < 3; ++d) EXPECT_GT(brightest[d], 0.9f) << d;
    EXPECT_NE(brightestFrame[0], brightestFrame[1]);
    EXPECT_NE(brightestFrame[1], brightestFrame[2]);
    Shot("boot-loading.png");

    gGameReady->SetResult();
    ASSERT_TRUE(engine.RunUntil([&] { return splash.IsDestroyed(); }, 5));
    EXPECT_EQ(engine.Scenes().ActiveScene()->Key(), kStandInGame);
}

// The browser page played the splash already: no clip, and the game scene takes over as soon
// as it is ready.
TEST_F(BootSceneTest, WithoutTheClipTheGameSceneTakesOverOnceLoaded) {
    Boot(kStandInGame, false);
    engine.RunFrames(3);
    EXPECT_FALSE(splash->VideoPlayer->HasClip());
    EXPECT_TRUE(splash->videoPlayOver);
    gGameReady->SetResult();
    ASSERT_TRUE(engine.RunUntil([&] { return splash.IsDestroyed(); }, 5));
    EXPECT_EQ(engine.Scenes().ActiveScene()->Key(), kStandInGame);
}

// A game scene that cannot load: the message in the selected language replaces the indicator.
TEST_F(BootSceneTest, FailedLoadShowsTheMessageInThePlayersLanguage) {
    struct Case {
        const char* locale;
        const char* text;
    };
    std::size_t failures = 0;
    for (const Case& c : {Case{"en", "The game could not be loaded. Please restart it."},
                          Case{"zh-Hans", "游戏无法加载，请重新启动。"}}) {
        SCOPED_TRACE(c.locale);
        engine::Localization::SetSelectedLocale(c.locale);
        Boot("test/boot-no-such-scene");
        engine.RunFrames(130); // past the clip's end
        engine::GameObject* failed = Find("BootOverlay/LoadFailed");
        EXPECT_TRUE(failed->ActiveInHierarchy());
        EXPECT_FALSE(Find("BootOverlay/Loading")->ActiveSelf());
        auto* label = Find("BootOverlay/LoadFailed/Text")->GetComponent<engine::TextLabel>();
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_EQ(label->fontFamily, engine::Localization::SelectedLocale().font);
        EXPECT_EQ(log.Count("Game Scene Load failed.."), ++failures);
        // The dark band with the text sits over the clip's last frame near the bottom.
        const engine::PixelBuffer shot = Shot(std::string("boot-failed-") + c.locale + ".png");
        int bright = 0;
        const int y0 = shot.height * 80 / 100, y1 = shot.height * 92 / 100;
        for (int y = y0; y < y1; y += 2)
            for (int x = shot.width / 5; x < shot.width * 4 / 5; x += 2)
                bright += shot.At(x, y).r > 200 && shot.At(x, y).g > 200;
        EXPECT_GT(bright, 20); // the white letters
    }
}

} // namespace
