// What the game asks of rewarded ads: initialise, load a video, show it.
// SPDX-License-Identifier: MIT
#pragma once

class IAdv {
public:
    virtual ~IAdv() = default;
    virtual void Init() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd() = 0;
};
