// The ad adapter over the rewarded-video service: registers with the proxy, drives the service
// for one placement and turns its callbacks into the proxy's listener calls, on the main thread.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ads/RewardedVideoInitListener.h"
#include "engine/ads/RewardedVideoService.h"
#include "hints/AdvProxy.h"
#include "hints/IAdvInstance.h"

class MediationAdv : public engine::Component, public IAdvInstance, public engine::RewardedVideoInitListener {
public:
    static constexpr const char* kInitLogText = "初始化广告  ";

    engine::Ref<AdvProxy> Proxy;
    std::string appid;
    std::string appkey; // a credential: never written anywhere
    std::string rewardedkeyid;
    bool EnableDebug = false;
    IAdvListener* listener = nullptr;
    // The service driven; one is added to this object when none is set.
    engine::Ref<engine::RewardedVideoService> Service;

    void SetListener(IAdvListener* rListener) override { listener = rListener; }
    void Init() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;

    // The service's initialisation answers; on any thread.
    void OnInitSuccess() override;
    void OnInitFailed(const std::string& message) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::RewardedVideoService& Sdk();
    // Runs work on the main thread: now when called there, else queued for the next frame.
    static void OnMainThread(const engine::Ref<MediationAdv>& self, std::function<void(MediationAdv&)> work);
    void Subscribe();
    void Unsubscribe();

    void onAdLoad();
    void onAdLoadFail(const std::string& message);
    void onAdVideoPlayFail(const std::string& message);
    void onAdVideoClosedEvent();

    engine::Ref<MediationAdv> mSelf;
    std::vector<engine::RewardedVideoService::HandlerId> mHandlers;
};
