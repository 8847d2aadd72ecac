// The local rewarded-video service, headless: the seeded fill, the settings file's error at
// initialisation, and a clip that cannot be played.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/RewardedVideoService.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

namespace {

// Runs the local rewarded-video service on a headless engine and checks what it answers through
// its init listener and its load and play handlers. Outcome keeps the init answers, while the
// handlers attached in NewService write theirs as text into one list, which also shows their
// order. A test writes the settings file before Init, because Init is what reads it, and then
// steps the engine, because init and load answers arrive with frames. A play failure is told
// inside ShowRewardedVideo itself.
class Outcome : public engine::RewardedVideoInitListener {
public:
    std::vector<std::string> answers; // "ok" or the failure's message
    void OnInitSuccess() override { answers.push_back("ok"); }
    void OnInitFailed(const std::string& message) override { answers.push_back(message); }
};

class RewardedVideoServiceTest : public ::testing::Test {
protected:
    // Opening the file truncates it, so a second call replaces the settings instead of adding to
    // them. The temporary stream is closed before the call returns.
    void Settings(const std::string& json) { std::ofstream(data.Path() / engine::AdsSettings::kFileName) << json; }
    // The service is not entered in services: a test that passes outcome to Init must add it there
    // itself.
    engine::RewardedVideoService* NewService() {
        auto* s = engine::GameObject::Create("Service")->AddComponent<engine::RewardedVideoService>();
        s->AddAdLoadHandler([this](const std::string& p) { events.push_back("loaded " + p); });
        s->AddAdLoadFailHandler(
            [this](const std::string& p, const std::string& m) { events.push_back("no " + p + ": " + m); });
        s->AddAdVideoPlayFailHandler(
            [this](const std::string& p, const std::string& m) { events.push_back("play failed " + p + ": " + m); });
        return s;
    }
    // outcome is declared after the engine and so destroyed before it, while the services live on
    // in the engine. They must let go of the listener first. Services listed here must still
    // exist, so a test that destroys its service leaves it out.
    ~RewardedVideoServiceTest() override {
        for (auto* s : services) s->RemoveInitListener(&outcome);
    }

    testsupport::CapturedLog log;
    testsupport::TempDataFolder data;
    engine::Engine eng;
    Outcome outcome;
    std::vector<engine::RewardedVideoService*> services;
    std::vector<std::string> events;
};

TEST_F(RewardedVideoServiceTest, TheSeedFixesWhichLoadsAreFilled) {
    Settings(R"({"initSeconds": 0, "loadSeconds": 0, "fillRate": 0.5, "seed": 7})");
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        events.clear();
        // A new service for each run, so that both start from the same seed and not from where the
        // first run's draws ended.
        auto* service = NewService();
        service->Init("app", "key", nullptr);
        eng.Step();
        for (int i = 0; i < 20; ++i) service->LoadRewardedVideo("p" + std::to_string(i));
        // With loadSeconds at 0 this single step answers all 20 loads.
        eng.Step();
        runs.push_back(events);
        engine::Object::Destroy(&service->gameObject());
        eng.Step();
    }
    ASSERT_EQ(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    const auto filled =
        std::count_if(runs[0].begin(), runs[0].end(), [](const std::string& e) { return e.rfind("loaded", 0) == 0; });
    // Half of 20 would be 10. The bounds accept 4 to 16, enough to show that fillRate is neither
    // ignored nor taken as all or nothing.
    EXPECT_GT(filled, 3);
    EXPECT_LT(filled, 17);
}

TEST_F(RewardedVideoServiceTest, ABrokenSettingsFileFailsEachInitWithItsErrorLoggedOnce) {
    Settings(R"({"fillRate": 2})");
    auto* service = NewService();
    services.push_back(service);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The file is read again at each Init, so the listener hears the error twice while the log
        // gets it once. The same rereading lets the corrected file below work without a new
        // service.
        service->Init("app", "key", &outcome);
        eng.Step();
    }
    const std::string error = engine::AdsSettings::File().string() + ": fillRate: must be a number from 0 to 1";
    EXPECT_EQ(outcome.answers, (std::vector<std::string>{error, error}));
    EXPECT_EQ(log.Count(error), 1u);

    Settings(R"({"initSeconds": 0})"); // mended by hand: the next attempt succeeds
    service->Init("app", "key", &outcome);
    eng.Step();
    EXPECT_EQ(outcome.answers.back(), "ok");
}

TEST_F(RewardedVideoServiceTest, InitNeedsAnIdAndAKeyAndLoadsNeedAnInit) {
    Settings(R"({"initSeconds": 0, "loadSeconds": 0})");
    auto* service = NewService();
    services.push_back(service);
    service->LoadRewardedVideo("p");
    service->Init("app", "", &outcome);
    // The default 1.0 s is 60 steps of 1/60 s, and one more leaves room for rounding.
    eng.RunFrames(61); // the load answers after the default second: the file is read at init
    EXPECT_EQ(outcome.answers, std::vector<std::string>{"an app id and an app key are needed"});
    EXPECT_EQ(events, std::vector<std::string>{"no p: the service is not initialised"});
}

TEST_F(RewardedVideoServiceTest, AClipThatCannotBePlayedIsAPlayFailureAndTheVideoStaysLoaded) {
    // The load still succeeds with this clip; that it is missing comes out when it is shown.
    Settings(R"({"initSeconds": 0, "loadSeconds": 0, "clip": "video/missing.ogv"})");
    auto* service = NewService();
    services.push_back(service);
    // Refused at once, even before Init, so this is the first event.
    service->ShowRewardedVideo("p"); // nothing loaded yet
    service->Init("app", "key", &outcome);
    eng.Step();
    service->LoadRewardedVideo("p");
    eng.Step();
    service->ShowRewardedVideo("p");
    // No step since the last call: the failure has already been told. The assertion protects the
    // indexing below.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "play failed p: no video is loaded for placement p");
    EXPECT_EQ(events[1], "loaded p");
    EXPECT_EQ(events[2], "play failed p: the clip video/missing.ogv cannot be played");
    // A failed play does not use up the loaded video, so it can be shown again without another
    // load.
    EXPECT_TRUE(service->IsLoaded("p"));
    EXPECT_FALSE(service->IsShowing());
}

} // namespace

namespace {

// In the browser the clip's file comes after start-up: a load answers only once it is there.
TEST_F(RewardedVideoServiceTest, ALoadWaitsForAClipStillOnItsWay) {
    Settings(R"({"initSeconds": 0, "loadSeconds": 0, "fillRate": 1})");
    auto& headless = dynamic_cast<engine::HeadlessBackend&>(eng.Backend());
    // The settings name no clip, so it is the default clip's file that is held back here.
    headless.SetArrivingFiles({"video/splash.ogv"});
    auto* service = NewService();
    service->Init("app", "key", nullptr);
    eng.Step();
    service->LoadRewardedVideo("hint");
    // With loadSeconds at 0 the next step would have answered, so five silent frames show that the
    // load waits for the file.
    eng.RunFrames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(service->IsLoaded("hint"));
    headless.FileArrived("video/splash.ogv");
    // The arrival alone answers nothing; the service notices it in the next frame.
    eng.Step();
    EXPECT_EQ(events, std::vector<std::string>{"loaded hint"});
}

} // namespace
