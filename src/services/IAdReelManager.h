#pragma once
// The second advertising provider's wrapper, as the facade sees it.

#include <functional>

class IAdReelManager
{
  public:
    virtual ~IAdReelManager() = default;
    virtual void Start() = 0;
    // True when an advertisement starts showing (the game then stands still until its result).
    virtual bool ShowRewardedAd() = 0;
    // The result handler of the advertisement just shown; set right after ShowRewardedAd said true.
    virtual void SetSuccessAd(std::function<void(bool)> handler) = 0;
    virtual bool bisShowingAd() const = 0;
};
