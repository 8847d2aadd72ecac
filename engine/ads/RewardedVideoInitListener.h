// Told how an initialisation of the rewarded-video service ended.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

class RewardedVideoInitListener {
public:
    virtual ~RewardedVideoInitListener() = default;
    // Called on the thread the service's settings name (the main thread unless told otherwise).
    virtual void OnInitSuccess() = 0;
    virtual void OnInitFailed(const std::string& message) = 0;
};

} // namespace engine
