// The ad adapter: the service's calls for one placement, and its callbacks brought to the main
// thread before the proxy hears them.
// SPDX-License-Identifier: MIT
#include "hints/MediationAdv.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlatformLog.h"

void MediationAdv::Awake() { mSelf = engine::Ref<MediationAdv>(this); }

void MediationAdv::Start() {
    if (AdvProxy* proxy = Proxy.Get()) proxy->SetConcreteAdv(this);
}

void MediationAdv::OnDestroy() {
    // After these no callback of the service reaches this adapter, from any thread.
    if (engine::RewardedVideoService* service = Service.Get()) {
        service->RemoveInitListener(this);
        Unsubscribe();
    }
    if (AdvProxy* proxy = Proxy.Get()) proxy->RemoveConcreteAdv(this);
}

engine::RewardedVideoService& MediationAdv::Sdk() {
    if (!Service) Service = gameObject().AddComponent<engine::RewardedVideoService>();
    return *Service.Get();
}

void MediationAdv::Init() {
    engine::RewardedVideoService& sdk = Sdk();
    sdk.SetDebugLog(EnableDebug);
    sdk.Init(appid, appkey, this);
    engine::PlatformLog::Info(kInitLogText + appid + "   " + rewardedkeyid);
}

void MediationAdv::LoadRewardedAd() { Sdk().LoadRewardedVideo(rewardedkeyid); }

void MediationAdv::ShowRewardedAd() { Sdk().ShowRewardedVideo(rewardedkeyid); }

void MediationAdv::OnMainThread(const engine::Ref<MediationAdv>& self, std::function<void(MediationAdv&)> work) {
    if (engine::MainThreadQueue::IsMainThread()) {
        if (MediationAdv* adapter = self.Get()) work(*adapter);
        return;
    }
    // Only copied here: whether the adapter still lives is asked on the main thread.
    engine::MainThreadQueue::Post([self, work = std::move(work)] {
        if (MediationAdv* adapter = self.Get()) work(*adapter);
    });
}

void MediationAdv::OnInitSuccess() {
    OnMainThread(mSelf, [](MediationAdv& a) {
        a.Subscribe();
        if (a.listener != nullptr) a.listener->OnAdInitSuccess();
    });
}

void MediationAdv::OnInitFailed(const std::string& message) {
    OnMainThread(mSelf, [message](MediationAdv& a) {
        if (a.listener != nullptr) a.listener->OnAdInitFailed(message);
    });
}

void MediationAdv::Subscribe() {
    // A later initialisation subscribes again: the earlier handlers go first, so each callback
    // is heard once.
    Unsubscribe();
    engine::RewardedVideoService& sdk = Sdk();
    const engine::Ref<MediationAdv> self = mSelf;
    mHandlers.push_back(sdk.AddAdLoadHandler(
        [self](const std::string&) { OnMainThread(self, [](MediationAdv& a) { a.onAdLoad(); }); }));
    mHandlers.push_back(sdk.AddAdLoadFailHandler([self](const std::string&, const std::string& message) {
        OnMainThread(self, [message](MediationAdv& a) { a.onAdLoadFail(message); });
    }));
    mHandlers.push_back(sdk.AddAdVideoPlayFailHandler([self](const std::string&, const std::string& message) {
        OnMainThread(self, [message](MediationAdv& a) { a.onAdVideoPlayFail(message); });
    }));
    mHandlers.push_back(sdk.AddAdVideoClosedHandler(
        [self](const std::string&) { OnMainThread(self, [](MediationAdv& a) { a.onAdVideoClosedEvent(); }); }));
}

void MediationAdv::Unsubscribe() {
    engine::RewardedVideoService* service = Service.Get();
    for (auto id : mHandlers)
        if (service != nullptr) service->RemoveHandler(id);
    mHandlers.clear();
}

// The adapter always names its own placement, whatever the service reports.
void MediationAdv::onAdLoad() {
    if (listener != nullptr) listener->OnLoadRewardedAd_Success(rewardedkeyid);
}

void MediationAdv::onAdLoadFail(const std::string& message) {
    if (listener != nullptr) listener->OnLoadRewardedAd_Failed(rewardedkeyid, message);
}

void MediationAdv::onAdVideoPlayFail(const std::string& message) {
    if (listener != nullptr) listener->OnShowRewardedAd_Failure(rewardedkeyid, message);
}

void MediationAdv::onAdVideoClosedEvent() {
    if (listener != nullptr) listener->OnShowRewardedAd_Complete(rewardedkeyid);
}
