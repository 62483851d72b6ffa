#pragma once
// The first advertising provider's wrapper, as the facade sees it.

class lAdMobManager
{
  public:
    virtual ~lAdMobManager() = default;
    virtual void Start() = 0;
    virtual bool ShowRewardVideo() = 0;
    virtual bool bisShowingAd() const = 0;
};
