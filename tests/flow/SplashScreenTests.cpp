// The splash, headless: a stand-in boot scene plays the committed clip (or none) while a
// stand-in game scene loads over a chosen number of frames; when the game scene activates, what
// the indicator and the failure message do, and the platform log lines.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TaskCompletionSource.h"
#include "engine/video/VideoPlayer.h"
#include "flow/ChapterAssetReader.h"
#include "flow/DoubleText.h"
#include "flow/SceneReference.h"
#include "flow/SplashScreen.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssetRoot.h"

namespace {

constexpr const char* kBootKey = "test/splash-boot";
constexpr const char* kGameKey = "test/splash-game";
constexpr const char* kBrokenGameKey = "test/splash-game-broken";
constexpr const char* kCatalogueGameKey = "test/splash-game-catalogue";
constexpr const char* kClip = "video/splash.ogv"; // 2 s: 120 frames of 1/60 s

// Notes the frame the game scene's objects woke in, i.e. the frame it was activated.
class Woken : public engine::Component {
public:
    explicit Woken(std::vector<std::uint64_t>& frames) : mFrames(frames) {}

protected:
    void Awake() override { mFrames.push_back(engine::Engine::Current().FrameCount()); }

private:
    std::vector<std::uint64_t>& mFrames;
};

// What the stand-in scenes are built with, and what they saw; one test at a time.
struct Stage {
    std::string clip;        // the boot scene's clip key; empty for none
    std::string gameKey;     // what the splash loads
    int loadFrames = 0;      // frames the game scene's preparation takes
    bool keepSplash = false; // the boot objects survive the scene change
    std::optional<engine::TaskCompletionSource<void>> preparation;
    std::uint64_t preparationStart = 0;
    std::uint64_t built = 0; // the frame at whose end the game scene was built
    std::vector<std::uint64_t> woken;
    std::vector<std::uint64_t> videoEnded;
};
Stage* gStage = nullptr;

void BuildBoot(engine::Scene&) {
    // The splash first: it updates before the player, as in the boot scene.
    engine::GameObject* root = engine::GameObject::Create("Splash");
    auto* splash = root->AddComponent<SplashScreen>();
    engine::GameObject* loading = engine::GameObject::Create("Loading", root);
    loading->SetActive(false);
    engine::GameObject* failed = engine::GameObject::Create("LoadFailed", root);
    failed->SetActive(false);
    engine::GameObject* video = engine::GameObject::Create("Video");
    auto* player = video->AddComponent<engine::VideoPlayer>();
    player->SetClip(gStage->clip);
    player->finished.AddListener(
        [](engine::VideoPlayer&) { gStage->videoEnded.push_back(engine::Engine::Current().FrameCount()); });
    splash->_firstSceneReference = gStage->gameKey;
    splash->VideoPlayer = player;
    splash->LoadingGo = loading;
    splash->LoadFailedGo = failed;
    if (gStage->keepSplash) {
        engine::GameObject::DontDestroyOnLoad(root);
        engine::GameObject::DontDestroyOnLoad(video);
    }
}

void RegisterStandIns() {
    engine::SceneManager::Register(kBootKey, &BuildBoot);
    engine::SceneManager::Register(
        kGameKey,
        [](engine::Scene&) {
            gStage->built = engine::Engine::Current().FrameCount();
            engine::GameObject::Create("Game")->AddComponent<Woken>(gStage->woken);
        },
        [] {
            gStage->preparationStart = engine::Engine::Current().FrameCount();
            gStage->preparation.emplace();
            return gStage->preparation->GetTask();
        });
    engine::SceneManager::Register(kBrokenGameKey, [](engine::Scene&) {
        engine::GameObject::Create("Half");
        throw std::runtime_error("the game scene's assets are missing");
    });
    // As the game scene does: reads its catalogue while it is built.
    engine::SceneManager::Register(
        kCatalogueGameKey, [](engine::Scene&) { ChapterAssetReader::LoadCatalogue("chapters/catalogue.json"); });
}

struct SplashTest : ::testing::Test {
    Stage stage;
    testsupport::CapturedLog log;
    engine::Engine engine;
    engine::Ref<SplashScreen> splash;
    engine::Ref<engine::GameObject> loading, failed;
    std::uint64_t indicatorShown = 0;
    bool indicatorEverShown = false;

    void SetUp() override {
        gStage = &stage;
        RegisterStandIns();
    }
    void TearDown() override { gStage = nullptr; }

    void Boot(std::string clip, int loadFrames, std::string gameKey = kGameKey) {
        stage.clip = std::move(clip);
        stage.loadFrames = loadFrames;
        stage.gameKey = std::move(gameKey);
        auto boot = engine.Scenes().LoadSceneAsync(kBootKey);
        engine.Step(); // built and activated at the end of this frame
        ASSERT_TRUE(boot.IsDone());
        engine::Scene* scene = engine.Scenes().Get(boot.Result());
        ASSERT_NE(scene, nullptr);
        // Objects kept across scene loads live in the persistent scene.
        engine::Scene& home = stage.keepSplash ? engine.Scenes().PersistentScene() : *scene;
        ASSERT_NE(home.Find("Splash"), nullptr);
        splash = home.Find("Splash")->GetComponent<SplashScreen>();
        loading = home.Find("Splash/Loading");
        failed = home.Find("Splash/LoadFailed");
    }
    // One frame; the stand-in preparation ends loadFrames frames after it began.
    void Frame() {
        if (stage.preparation && !stage.preparation->IsDone() &&
            engine.FrameCount() >= stage.preparationStart + static_cast<std::uint64_t>(stage.loadFrames))
            stage.preparation->SetResult();
        engine.Step();
        if (engine::GameObject* l = loading.Get(); l && l->ActiveSelf() && !indicatorEverShown) {
            indicatorEverShown = true;
            indicatorShown = engine.FrameCount();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs until the game scene is activated (or the limit); true if it was.
    bool RunToActivation(int limit = 400) {
        for (int i = 0; i < limit && stage.woken.empty(); ++i) Frame();
        return !stage.woken.empty();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) out.push_back(line.text);
        return out;
    }
};

TEST_F(SplashTest, WithoutAClipTheGameSceneActivatesTheFrameAfterItsLoadAndNoIndicatorShows) {
    Boot("", 10);
    ASSERT_TRUE(RunToActivation());
    EXPECT_EQ(stage.woken, (std::vector<std::uint64_t>{stage.built + 1}));
    EXPECT_FALSE(indicatorEverShown);
    // The boot scene went with the activation: the game scene replaced it.
    EXPECT_TRUE(splash.IsDestroyed());
    ASSERT_NE(engine.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Key(), kGameKey);
    EXPECT_EQ(engine.Scenes().OpenScenes().size(), 2u); // the game scene and the survivors
}

// Timing of the activation against the video's end, for loads shorter and longer than the clip.
TEST_F(SplashTest, ActivationWaitsForBothTheVideoAndTheLoad) {
    struct Case {
        const char* name;
        int loadFrames;
        bool loadOutlastsVideo;
    };
    for (const Case& c :
         {Case{"load shorter than the video", 30, false}, Case{"load longer than the video", 200, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        stage = Stage{};
        indicatorEverShown = false;
        SetUp();
        Boot(kClip, c.loadFrames);
        // The boot scene stays on screen while the game scene loads held inactive.
        Frames(5);
        EXPECT_FALSE(splash.IsDestroyed());
        ASSERT_TRUE(RunToActivation());
        ASSERT_EQ(stage.videoEnded.size(), 1u);
        const std::uint64_t videoEnd = stage.videoEnded[0];
        if (c.loadOutlastsVideo) {
            EXPECT_LT(videoEnd, stage.built);
            EXPECT_TRUE(indicatorEverShown);
            EXPECT_EQ(indicatorShown, videoEnd);
            EXPECT_EQ(stage.woken, (std::vector<std::uint64_t>{stage.built + 1}));
        } else {
            EXPECT_LT(stage.built, videoEnd);
            EXPECT_FALSE(indicatorEverShown); // the scene was ready: nothing to wait for
            EXPECT_EQ(stage.woken, (std::vector<std::uint64_t>{videoEnd + 1}));
        }
    }
}

TEST_F(SplashTest, ActivationIsAskedForOnce) {
    stage.keepSplash = true; // the splash lives on and keeps updating after the activation
    Boot(kClip, 10);
    ASSERT_TRUE(RunToActivation());
    Frames(30);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->videoPlayOver);
    EXPECT_FALSE(splash->gameSceneLoadOver);
    EXPECT_EQ(stage.woken.size(), 1u);
    EXPECT_EQ(log.Count("Game Scene Load Success.."), 1u);
    EXPECT_EQ(splash->mGameSceneInstance, engine.Scenes().ActiveScene()->Handle());
}

// A game scene that cannot load: its key is unknown, or its build fails (on its own, or on a
// catalogue that cannot be read). The log line gives the reason with the file and the field.
TEST_F(SplashTest, FailedLoadIsLoggedWithItsReasonAndShowsTheMessageInsteadOfTheIndicator) {
    testsupport::TempAssetRoot root;
    root.Write(kClip, engine::Files::ReadAllText(std::filesystem::path(QUORBEL_SOURCE_ASSET_DIR) / kClip));
    root.Write("chapters/catalogue.json", R"({"AssetReference_ChapterList": [{"AssetReferenceChapter": 5}]})");
    const struct {
        const char* key;
        const char* reason;
    } cases[] = {
        {"test/splash-no-such-scene", "no scene is registered under \"test/splash-no-such-scene\""},
        {kBrokenGameKey, "the game scene's assets are missing"},
        {kCatalogueGameKey,
         "chapters/catalogue.json: AssetReference_ChapterList[0].AssetReferenceChapter: expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TearDown();
        stage = Stage{};
        indicatorEverShown = false;
        SetUp();
        const std::size_t before = log.Count("Game Scene Load failed..");
        Boot(kClip, 0, c.key);
        Frames(150); // past the video's end
        EXPECT_TRUE(stage.woken.empty());
        ASSERT_TRUE(splash);
        EXPECT_TRUE(splash->LoadFailed());
        EXPECT_EQ(log.Count("Game Scene Load failed.."), before + 1);
        EXPECT_EQ(log.Count(std::string("Game Scene Load failed.. ") + c.reason), 1u);
        EXPECT_EQ(log.Count("Game Scene Load Success.."), 0u);
        EXPECT_TRUE(failed->ActiveSelf());
        EXPECT_FALSE(loading->ActiveSelf());
        EXPECT_FALSE(indicatorEverShown);
        EXPECT_EQ(stage.videoEnded.size(), 1u);
        // The boot scene stays: nothing replaced it.
        EXPECT_EQ(engine.Scenes().ActiveScene()->Key(), kBootKey);
    }
}

TEST_F(SplashTest, LogLinesAreExactAndInOrder) {
    const std::string guid = SceneReference(kGameKey).AssetGUID();
    Boot(kClip, 200);
    ASSERT_TRUE(RunToActivation());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           " VideoPlayer Do play : splash   2",
                           " Loadables.LoadSceneAsync : " + guid,
                           " VideoPlayer_started : splash",
                           " VideoPlayFinished : splash",
                           "Game Scene Load Success..",
                       }));
}

TEST_F(SplashTest, WithoutAClipNothingIsPlayedOrLoggedAboutVideo) {
    Boot("", 3);
    ASSERT_TRUE(RunToActivation());
    EXPECT_EQ(Lines(), (std::vector<std::string>{" Loadables.LoadSceneAsync : " + SceneReference(kGameKey).AssetGUID(),
                                                 "Game Scene Load Success.."}));
}

TEST_F(SplashTest, AClipThatCannotBeReadEndsTheVideoAtOnce) {
    Boot("video/missing.ogv", 60);
    ASSERT_TRUE(RunToActivation());
    // The player's own error line names the file; the splash goes on as if the clip had ended.
    EXPECT_EQ(log.Count(" VideoPlayer Do play : missing   0"), 1u);
    EXPECT_EQ(log.Count(" VideoPlayFinished : missing"), 1u);
    EXPECT_EQ(log.Count(" VideoPlayer_started"), 0u);
    EXPECT_EQ(log.Count("missing.ogv"), 1u);
    EXPECT_TRUE(indicatorEverShown);
    EXPECT_EQ(stage.woken, (std::vector<std::uint64_t>{stage.built + 1}));
}

TEST(SceneReferenceTest, AssetIdentifierIsStableHexDerivedFromTheKey) {
    const SceneReference game("scenes/game");
    EXPECT_EQ(game.RuntimeKey(), "scenes/game");
    EXPECT_EQ(game.AssetGUID().size(), 32u);
    EXPECT_EQ(game.AssetGUID().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(game.AssetGUID(), SceneReference("scenes/game").AssetGUID());
    EXPECT_NE(game.AssetGUID(), SceneReference("scenes/boot").AssetGUID());
    EXPECT_TRUE(SceneReference().AssetGUID().empty());
    EXPECT_FALSE(SceneReference().RuntimeKeyIsValid());
}

TEST(DoubleTextTest, WritesTheShortestRoundTripDigitsLikeTheDefaultFormat) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2.0, "2"},
        {2.5, "2.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0333333333333333, "2.033333333333333"},
        {-12.75, "-12.75"},
        {100.0, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        {5e-324, "5E-324"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleText::Default(c.value), c.text) << c.text;
    EXPECT_EQ(DoubleText::Default(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(DoubleText::Default(-std::numeric_limits<double>::infinity()), "-Infinity");
}

} // namespace
