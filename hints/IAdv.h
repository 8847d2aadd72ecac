// What the game asks of rewarded ads: initialise, load a video, show it.
#pragma once

class IAdv {
public:
    virtual ~IAdv() = default;
    virtual void Init() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd() = 0;
};
