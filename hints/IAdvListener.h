// Where an ad adapter reports what its service did; called on the main thread.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class IAdvListener {
public:
    virtual ~IAdvListener() = default;
    virtual void OnAdInitSuccess() = 0;
    virtual void OnAdInitFailed(std::string failedMessage) = 0;
    virtual void OnLoadRewardedAd_Success(std::string placementId) = 0;
    virtual void OnLoadRewardedAd_Failed(std::string placementId, std::string message) = 0;
    virtual void OnShowRewardedAd_Start(std::string placementId) = 0;
    virtual void OnShowRewardedAd_Click(std::string placementId) = 0;
    virtual void OnShowRewardedAd_Complete(std::string placementId) = 0;
    virtual void OnShowRewardedAd_Failure(std::string placementId, std::string message) = 0;
};
