// The rewarded-ad proxy: retry timers, the ready flag and the result events.
// SPDX-License-Identifier: MIT
#include "hints/AdvProxy.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void AdvProxy::SetConcreteAdv(IAdvInstance* adv) {
    ConcreteAdv = adv;
    // The listener is set before Init, so an adapter that answers from inside its own Init call
    // already reaches this proxy.
    if (adv != nullptr) adv->SetListener(this);
    Init();
}

void AdvProxy::RemoveConcreteAdv(const IAdv* adv) {
    // An adapter that has since been replaced does not match, so its leaving does not disturb the
    // one in use.
    if (ConcreteAdv == adv) ConcreteAdv = nullptr;
}

void AdvProxy::Init() {
    // Each attempt restarts the wait, so a full interval passes before the next one.
    mInittime = 0;
    if (ConcreteAdv != nullptr) ConcreteAdv->Init();
}

void AdvProxy::LoadRewardedAd() {
    if (!IsInitSuccess) return;
    mLoadtime = 0;
    if (ConcreteAdv != nullptr) ConcreteAdv->LoadRewardedAd();
}

void AdvProxy::ShowRewardedAd() {
    if (!IsInitSuccess || !RewardedAdLoaded || ConcreteAdv == nullptr) return;
    ConcreteAdv->ShowRewardedAd();
}

void AdvProxy::OnAdInitSuccess() {
    IsInitSuccess = true;
    mInittime = 0;
    LoadRewardedAd();
}

void AdvProxy::OnAdInitFailed(std::string) {
    IsInitSuccess = false;
    // Nothing is retried here. Tick starts the next attempt once the interval has passed, counted
    // from this answer.
    mInittime = 0;
}

void AdvProxy::OnLoadRewardedAd_Success(std::string) {
    RewardedAdLoaded = true;
    if (!ERewardedAd_LoadResult.Empty()) ERewardedAd_LoadResult.Call(true);
    mLoadtime = 0;
}

void AdvProxy::OnLoadRewardedAd_Failed(std::string, std::string) {
    RewardedAdLoaded = false;
    if (!ERewardedAd_LoadResult.Empty()) ERewardedAd_LoadResult.Call(false);
    // The wait counts from the refusal, not from the request.
    mLoadtime = 0;
}

void AdvProxy::OnShowRewardedAd_Start(std::string) {}

void AdvProxy::OnShowRewardedAd_Click(std::string) {}

void AdvProxy::OnShowRewardedAd_Complete(std::string) {
    // Cleared before the handlers run, so a ShowRewardedAd call from one of them does nothing
    // until the next video has loaded.
    RewardedAdLoaded = false;
    if (!ERewardedAd_ShowResult.Empty()) ERewardedAd_ShowResult.Call(true);
    LoadRewardedAd(); // the next video
}

void AdvProxy::OnShowRewardedAd_Failure(std::string, std::string) {
    // The video stays loaded, so it can be shown again at once.
    if (!ERewardedAd_ShowResult.Empty()) ERewardedAd_ShowResult.Call(false);
}

// Only one timer runs at a time: initialisation first, then loading while no video is ready. The
// comparison is strict: with dt at 0.5 and an interval of 300, step 600 reaches exactly 300 and
// step 601 makes the attempt.
void AdvProxy::Tick(double dt) {
    if (!IsInitSuccess) {
        mInittime += dt;
        if (mInittime > initIntervaltime) {
            mInittime = 0;
            Init();
        }
        return;
    }
    if (RewardedAdLoaded) return;
    mLoadtime += dt;
    if (mLoadtime > loadIntervaltime) {
        mLoadtime = 0;
        LoadRewardedAd();
    }
}

// The wake time is what is left of the running timer: 120 s into the 300 s wait it asks for 180 s.
// With a video ready no wake is requested.
void AdvProxy::Update() {
    Tick(engine::Time::deltaTime());
    // A window with nothing to do sleeps until its next event: it wakes for the next attempt.
    if (!IsInitSuccess)
        engine::Engine::Current().WakeIn(initIntervaltime - mInittime);
    else if (!RewardedAdLoaded)
        engine::Engine::Current().WakeIn(loadIntervaltime - mLoadtime);
}
