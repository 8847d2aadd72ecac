// The game's single entry point for rewarded ads: keeps one video ready, retrying
// initialisation every 300 s and loading every 10 s of frame time, and reports load and show
// results through two events.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/HookList.h"
#include "core/SingletonMono.h"
#include "hints/IAdvInstance.h"

class AdvProxy : public Tovrin::Core::SingletonMono<AdvProxy>, public IAdv, public IAdvListener {
public:
    // The adapter in use; absent until one registers.
    IAdv* ConcreteAdv = nullptr;

    // Raised after each load attempt's answer, and after each show, with its outcome; only
    // when they have handlers. RewardedAdLoaded already holds its new value then.
    Tovrin::Core::HookList<bool> ERewardedAd_LoadResult;
    Tovrin::Core::HookList<bool> ERewardedAd_ShowResult;

    bool IsInitSuccess = false;
    bool RewardedAdLoaded = false; // loaded and not yet shown to the end

    double initIntervaltime = 300.0;
    double loadIntervaltime = 10.0;
    double mInittime = 0.0;
    double mLoadtime = 0.0;

    // Stores the adapter, makes this proxy its listener and initialises at once.
    void SetConcreteAdv(IAdvInstance* adv);
    // An adapter going away: it is forgotten when it is the one in use.
    void RemoveConcreteAdv(const IAdv* adv);

    void Init() override;
    void LoadRewardedAd() override; // only once initialised
    void ShowRewardedAd() override; // only once initialised with a video loaded; else nothing

    void OnAdInitSuccess() override;
    void OnAdInitFailed(std::string failedMessage) override;
    void OnLoadRewardedAd_Success(std::string placementId) override;
    void OnLoadRewardedAd_Failed(std::string placementId, std::string message) override;
    void OnShowRewardedAd_Start(std::string placementId) override;
    void OnShowRewardedAd_Click(std::string placementId) override;
    void OnShowRewardedAd_Complete(std::string placementId) override;
    void OnShowRewardedAd_Failure(std::string placementId, std::string message) override;

    // One step of the retry timers by dt seconds; Update feeds it the frame time.
    void Tick(double dt);

protected:
    void Update() override;
};
