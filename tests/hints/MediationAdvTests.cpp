// The adapter over the local rewarded-video service, headless: its log line, a video watched
// to the end, a play failure, retries through the real service, and callbacks that the service
// delivers on another thread reaching the proxy on the main thread.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/RewardedVideoService.h"
#include "hints/AdvProxy.h"
#include "hints/MediationAdv.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

namespace {

// Notes on which thread every listener call arrives.
class WatchedProxy : public AdvProxy {
public:
    std::vector<bool> onMainThread;
    void OnAdInitSuccess() override {
        Note();
        AdvProxy::OnAdInitSuccess();
    }
    void OnAdInitFailed(std::string m) override {
        Note();
        AdvProxy::OnAdInitFailed(m);
    }
    void OnLoadRewardedAd_Success(std::string p) override {
        Note();
        AdvProxy::OnLoadRewardedAd_Success(p);
    }
    void OnLoadRewardedAd_Failed(std::string p, std::string m) override {
        Note();
        AdvProxy::OnLoadRewardedAd_Failed(p, m);
    }
    void OnShowRewardedAd_Complete(std::string p) override {
        Note();
        AdvProxy::OnShowRewardedAd_Complete(p);
    }
    void OnShowRewardedAd_Failure(std::string p, std::string m) override {
        Note();
        AdvProxy::OnShowRewardedAd_Failure(p, m);
    }

private:
    void Note() { onMainThread.push_back(engine::MainThreadQueue::IsMainThread()); }
};

class MediationAdvTest : public ::testing::Test {
protected:
    void Settings(const std::string& json) { std::ofstream(data.Path() / engine::AdsSettings::kFileName) << json; }

    // The ad object as the game scene has it; it registers in the next frame.
    void Build(bool debug = false) {
        engine::GameObject* root = engine::GameObject::Create("AdvProxy");
        proxy = root->AddComponent<WatchedProxy>();
        adapter = root->AddComponent<MediationAdv>();
        adapter->Proxy = proxy;
        adapter->appid = "app-1";
        adapter->appkey = "key-1";
        adapter->rewardedkeyid = "place-1";
        adapter->EnableDebug = debug;
        proxy->ERewardedAd_LoadResult.Add([this](bool b) { loadResults.push_back(b); });
        proxy->ERewardedAd_ShowResult.Add([this](bool b) { showResults.push_back(b); });
    }
    engine::RewardedVideoService& Service() { return *adapter->Service.Get(); }
    bool RunUntil(const std::function<bool()>& condition) { return eng.RunUntil(condition, 60 * 60); }
    engine::GameObject* Screen() { return eng.Scenes().ActiveScene()->Find(engine::RewardedVideoService::kScreenName); }
    void TapClose() {
        engine::GameObject* screen = Screen();
        ASSERT_NE(screen, nullptr);
        eng.GetInput().QueueTapObject(screen->Find(engine::RewardedVideoService::kCloseButtonName));
        eng.RunFrames(2);
    }

    testsupport::CapturedLog log;
    testsupport::TempDataFolder data;
    engine::Engine eng;
    WatchedProxy* proxy = nullptr;
    MediationAdv* adapter = nullptr;
    std::vector<bool> loadResults, showResults;
};

TEST_F(MediationAdvTest, InitWritesOneLineWithTheIdAndPlacementAfterSwitchingTheDebugLog) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        Build(debug);
        eng.Step();
        EXPECT_EQ(Service().DebugLog(), debug);
        std::vector<std::string> lines;
        for (const auto& l : log.Lines()) lines.push_back(l.text);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "初始化广告  app-1   place-1");
        EXPECT_EQ(log.Count("rewarded video: initialising app app-1"), debug ? 1u : 0u); // before the line
        engine::Object::Destroy(&proxy->gameObject());
        eng.Step();
    }
}

TEST_F(MediationAdvTest, AVideoWatchedToItsCloseButtonCompletesAndTheNextOneLoads) {
    Settings(R"({"initSeconds": 0.2, "loadSeconds": 0.5, "closeButtonSeconds": 3})");
    Build();
    ASSERT_TRUE(RunUntil([&] { return proxy->RewardedAdLoaded; }));
    EXPECT_EQ(loadResults, std::vector<bool>{true});

    proxy->ShowRewardedAd();
    ASSERT_NE(Screen(), nullptr);
    engine::GameObject* close = Screen()->Find(engine::RewardedVideoService::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    eng.RunFrames(3 * 60 - 6);
    EXPECT_FALSE(close->ActiveInHierarchy()); // not before three seconds
    eng.RunFrames(12);
    EXPECT_TRUE(close->ActiveInHierarchy());
    EXPECT_TRUE(proxy->RewardedAdLoaded); // still marked ready while it shows
    EXPECT_TRUE(showResults.empty());

    TapClose();
    EXPECT_EQ(showResults, std::vector<bool>{true});
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FALSE(proxy->RewardedAdLoaded);
    ASSERT_TRUE(RunUntil([&] { return proxy->RewardedAdLoaded; }));
    EXPECT_EQ(loadResults, (std::vector<bool>{true, true}));
}

TEST_F(MediationAdvTest, APlayFailureKeepsTheVideoSoItCanBeShownAgainAtOnce) {
    Settings(R"({"initSeconds": 0, "loadSeconds": 0, "playFailures": 1})");
    Build();
    ASSERT_TRUE(RunUntil([&] { return proxy->RewardedAdLoaded; }));
    proxy->ShowRewardedAd();
    EXPECT_EQ(showResults, std::vector<bool>{false});
    EXPECT_TRUE(proxy->RewardedAdLoaded);
    EXPECT_EQ(Screen(), nullptr);
    proxy->ShowRewardedAd();
    EXPECT_NE(Screen(), nullptr);
}

TEST_F(MediationAdvTest, ThroughTheServiceFailedInitsComeEvery300sAndFailedLoadsEvery10s) {
    Settings(R"({"initFailures": 2, "initSeconds": 0.5, "loadSeconds": 0.5, "fillRate": 0})");
    Build();
    const char* line = "初始化广告  app-1   place-1";
    // Each answer comes half a second after its attempt; the next attempt 300 s after the answer.
    eng.RunFrames(299 * 60);
    EXPECT_EQ(log.Count(line), 1u);
    eng.RunFrames(3 * 60); // 302 s: the second attempt came at about 301 s
    EXPECT_EQ(log.Count(line), 2u);
    EXPECT_TRUE(loadResults.empty());
    eng.RunFrames(298 * 60);
    EXPECT_EQ(log.Count(line), 2u);
    eng.RunFrames(3 * 60); // 603 s: the third, which succeeds
    EXPECT_EQ(log.Count(line), 3u);
    ASSERT_TRUE(RunUntil([&] { return proxy->IsInitSuccess; }));
    // A load at once, then one 10 s after each answer, each answered half a second later.
    std::vector<double> answered;
    proxy->ERewardedAd_LoadResult.Add([&](bool) { answered.push_back(eng.Time()); });
    eng.RunFrames(35 * 60); // the first answer came with the init already
    ASSERT_EQ(answered.size(), 3u);
    for (std::size_t i = 1; i < answered.size(); ++i) EXPECT_NEAR(answered[i] - answered[i - 1], 10.5, 1.5 / 60);
    EXPECT_EQ(loadResults, std::vector<bool>(loadResults.size(), false));
    EXPECT_FALSE(proxy->RewardedAdLoaded);
}

TEST_F(MediationAdvTest, CallbacksTheServiceMakesOnAnotherThreadReachTheProxyOnTheMainThread) {
    Settings(R"({"initSeconds": 0, "loadSeconds": 0.1, "playFailures": 1, "callbackThread": "background"})");
    Build();
    eng.Step(); // the adapter registers
    std::vector<bool> serviceOnMain;
    Service().AddAdLoadHandler(
        [&](const std::string&) { serviceOnMain.push_back(engine::MainThreadQueue::IsMainThread()); });
    std::vector<bool> handlersOnMain;
    proxy->ERewardedAd_LoadResult.Add([&](bool) { handlersOnMain.push_back(engine::MainThreadQueue::IsMainThread()); });
    proxy->ERewardedAd_ShowResult.Add([&](bool) { handlersOnMain.push_back(engine::MainThreadQueue::IsMainThread()); });

    ASSERT_TRUE(RunUntil([&] { return proxy->RewardedAdLoaded; }));
    proxy->ShowRewardedAd(); // fails: answered off the main thread
    ASSERT_TRUE(RunUntil([&] { return !showResults.empty(); }));
    proxy->ShowRewardedAd();
    eng.RunFrames(4 * 60);
    TapClose();
    ASSERT_TRUE(RunUntil([&] { return showResults.size() == 2 && proxy->RewardedAdLoaded; }));

    EXPECT_EQ(serviceOnMain, (std::vector<bool>{false, false})); // the service really is elsewhere
    EXPECT_EQ(showResults, (std::vector<bool>{false, true}));
    // init, load, play failure, close, load
    EXPECT_EQ(proxy->onMainThread, std::vector<bool>(5, true));
    EXPECT_EQ(handlersOnMain, std::vector<bool>(4, true));
}

TEST_F(MediationAdvTest, AnAdapterRemovedWhileAnAnswerIsOnItsWayIsNeverCalled) {
    Settings(R"({"initSeconds": 0, "loadSeconds": 0.5, "fillRate": 0, "callbackThread": "background"})");
    Build();
    ASSERT_TRUE(RunUntil([&] { return !loadResults.empty(); }));
    proxy->LoadRewardedAd();
    engine::Object::Destroy(adapter); // the service on the same object stays
    eng.RunFrames(60);
    EXPECT_EQ(loadResults.size(), 1u);
    EXPECT_EQ(proxy->ConcreteAdv, nullptr);
}

} // namespace
