// The ad object of the game scene.
// SPDX-License-Identifier: MIT
#include "scenes/AdsObject.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/ads/AdsSettings.h"
#include "hints/AdvProxy.h"
#include "hints/MediationAdv.h"

engine::GameObject* AdsObject::Build() {
    // A settings file that cannot be used leaves the defaults here; the service refuses to
    // initialise with the file's error, written to the platform log.
    engine::AdsSettings settings;
    try {
        settings = engine::AdsSettings::Load();
    } catch (const std::exception&) {}
    engine::GameObject* root = engine::GameObject::Create(kName);
    auto* proxy = root->AddComponent<AdvProxy>();
    auto* adapter = root->AddComponent<MediationAdv>();
    adapter->Proxy = proxy;
    adapter->appid = settings.appId;
    adapter->appkey = settings.appKey;
    adapter->rewardedkeyid = settings.placementId;
    adapter->EnableDebug = settings.debugLog;
    return root;
}
