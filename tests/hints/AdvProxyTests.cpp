// The ad proxy against a scripted adapter: the retry timers and their strict comparisons, show
// only when ready, and what the result handlers see.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "hints/AdvProxy.h"

namespace {

// Answers each call at once as told (or not at all), and counts the calls.
class ScriptedAdv : public IAdvInstance {
public:
    enum class Answer { Succeed, Fail, Silent };
    Answer init = Answer::Succeed;
    Answer load = Answer::Succeed;
    Answer show = Answer::Succeed;
    int inits = 0, loads = 0, shows = 0;
    IAdvListener* listener = nullptr;

    void SetListener(IAdvListener* rListener) override { listener = rListener; }
    void Init() override {
        ++inits;
        if (init == Answer::Succeed) listener->OnAdInitSuccess();
        if (init == Answer::Fail) listener->OnAdInitFailed("refused");
    }
    void LoadRewardedAd() override {
        ++loads;
        if (load == Answer::Succeed) listener->OnLoadRewardedAd_Success("p");
        if (load == Answer::Fail) listener->OnLoadRewardedAd_Failed("p", "no fill");
    }
    void ShowRewardedAd() override {
        ++shows;
        if (show == Answer::Succeed) listener->OnShowRewardedAd_Complete("p");
        if (show == Answer::Fail) listener->OnShowRewardedAd_Failure("p", "broken");
    }
};

class AdvProxyTest : public ::testing::Test {
protected:
    AdvProxyTest() : proxy(engine::GameObject::Create("Ads")->AddComponent<AdvProxy>()) {
        proxy->ERewardedAd_LoadResult.Add([this](bool b) {
            loadResults.push_back(b);
            loadedSeenOnLoad.push_back(proxy->RewardedAdLoaded);
        });
        proxy->ERewardedAd_ShowResult.Add([this](bool b) {
            showResults.push_back(b);
            loadedSeenOnShow.push_back(proxy->RewardedAdLoaded);
            loadsSeenOnShow.push_back(adv.loads);
        });
    }
    // Steps of a quarter second add up exactly, so a sum equal to the period is not a retry.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) proxy->Tick(0.25);
    }

    engine::Engine eng;
    ScriptedAdv adv;
    AdvProxy* proxy;
    std::vector<bool> loadResults, showResults, loadedSeenOnLoad, loadedSeenOnShow;
    std::vector<int> loadsSeenOnShow;
};

struct RetryCase {
    const char* name;
    ScriptedAdv::Answer init, load;
    int firstTicks;                // ticks of 0.25 s up to exactly one period
    int expectInits, expectLoads;  // after those ticks: no retry yet
    int retryInits, retryLoads;    // after one more tick
    std::vector<bool> loadResults; // raised by then
};

class AdvProxyRetryTest : public AdvProxyTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdvProxyRetryTest, RetriesOnlyOnceAPeriodHasStrictlyPassed) {
    const RetryCase& c = GetParam();
    adv.init = c.init;
    adv.load = c.load;
    proxy->SetConcreteAdv(&adv);
    Ticks(c.firstTicks);
    EXPECT_EQ(adv.inits, c.expectInits);
    EXPECT_EQ(adv.loads, c.expectLoads);
    Ticks(1);
    EXPECT_EQ(adv.inits, c.retryInits);
    EXPECT_EQ(adv.loads, c.retryLoads);
    EXPECT_EQ(loadResults, c.loadResults);
    EXPECT_EQ(proxy->mInittime + proxy->mLoadtime, 0.0); // the attempt reset its counter
}

using A = ScriptedAdv::Answer;
INSTANTIATE_TEST_SUITE_P(Timers, AdvProxyRetryTest,
                         ::testing::Values(
                             // One init at registration, no load ever, the next init 300 s later.
                             RetryCase{"InitFailing", A::Fail, A::Succeed, 1200, 1, 0, 2, 0, {}},
                             // An init that never answers is tried again all the same.
                             RetryCase{"InitSilent", A::Silent, A::Succeed, 1200, 1, 0, 2, 0, {}},
                             // A load at once after init, then every 10 s, each failure raised.
                             RetryCase{"LoadFailing", A::Succeed, A::Fail, 40, 1, 1, 1, 2, {false, false}},
                             RetryCase{"LoadSilent", A::Succeed, A::Silent, 40, 1, 1, 1, 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvProxyTest, FailuresKeepTheirRhythmOverLongRuns) {
    adv.init = A::Fail;
    proxy->SetConcreteAdv(&adv);
    Ticks(4 * 3000);             // 3000 s
    EXPECT_EQ(adv.inits, 1 + 9); // the tenth retry would need a little more than 3000 s
    EXPECT_EQ(adv.loads, 0);

    adv.init = A::Succeed;
    adv.load = A::Fail;
    for (int i = 0; i < 1201 && adv.inits == 10; ++i) Ticks(1);
    ASSERT_EQ(adv.inits, 11);
    EXPECT_EQ(adv.loads, 1); // asked for at once
    Ticks(41 * 9);
    EXPECT_EQ(adv.loads, 1 + 9);
    EXPECT_EQ(adv.inits, 11);
    EXPECT_EQ(loadResults, std::vector<bool>(10, false));
}

TEST_F(AdvProxyTest, ALoadedVideoStopsTheTimersAndALaterInitFailureRestartsThem) {
    proxy->SetConcreteAdv(&adv);
    EXPECT_TRUE(proxy->RewardedAdLoaded);
    EXPECT_EQ(loadedSeenOnLoad, std::vector<bool>{true}); // set before the event
    Ticks(4 * 1000);
    EXPECT_EQ(adv.inits, 1);
    EXPECT_EQ(adv.loads, 1);

    proxy->OnAdInitFailed("lost");
    EXPECT_FALSE(proxy->IsInitSuccess);
    Ticks(1201);
    EXPECT_EQ(adv.inits, 2);
}

TEST_F(AdvProxyTest, ShowBeforeAVideoIsReadyDoesNothing) {
    adv.init = A::Fail;
    proxy->SetConcreteAdv(&adv);
    proxy->ShowRewardedAd(); // not initialised
    adv.init = A::Succeed;
    adv.load = A::Silent;
    proxy->Init();
    ASSERT_TRUE(proxy->IsInitSuccess);
    proxy->ShowRewardedAd(); // initialised, nothing loaded
    EXPECT_EQ(adv.shows, 0);
    EXPECT_TRUE(showResults.empty());
}

TEST_F(AdvProxyTest, AClosedVideoIsNoLongerLoadedInsideTheHandlersAndTheNextLoadFollows) {
    adv.load = A::Succeed;
    proxy->SetConcreteAdv(&adv);
    ASSERT_TRUE(proxy->RewardedAdLoaded);
    adv.load = A::Silent; // the next video stays on its way
    proxy->ShowRewardedAd();
    EXPECT_EQ(showResults, std::vector<bool>{true});
    EXPECT_EQ(loadedSeenOnShow, std::vector<bool>{false});
    EXPECT_EQ(loadsSeenOnShow, std::vector<int>{1}); // the new load comes after the handlers
    EXPECT_EQ(adv.loads, 2);
    proxy->ShowRewardedAd(); // nothing loaded now
    EXPECT_EQ(adv.shows, 1);
}

TEST_F(AdvProxyTest, APlayFailureKeepsTheVideoForTheNextShow) {
    proxy->SetConcreteAdv(&adv);
    adv.show = A::Fail;
    proxy->ShowRewardedAd();
    EXPECT_EQ(showResults, std::vector<bool>{false});
    EXPECT_EQ(loadedSeenOnShow, std::vector<bool>{true});
    adv.show = A::Succeed;
    proxy->ShowRewardedAd();
    EXPECT_EQ(adv.shows, 2);
    EXPECT_EQ(showResults, (std::vector<bool>{false, true}));
    EXPECT_EQ(adv.loads, 2); // no extra load after the failure
}

TEST_F(AdvProxyTest, TheFrameLoopFeedsTheTimersWithFrameTime) {
    adv.init = A::Fail;
    proxy->SetConcreteAdv(&adv);
    eng.RunFrames(300 * 60 - 2);
    EXPECT_EQ(adv.inits, 1);
    eng.RunFrames(4);
    EXPECT_EQ(adv.inits, 2);
}

} // namespace
