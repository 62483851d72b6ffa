#pragma once
// The first advertising provider's wrapper: kept loaded, though no caller asks it to show.

#include "services/LocalAds.h"
#include "services/lAdMobManager.h"

#include <string>

class AdMobManager : public lAdMobManager
{
  public:
    AdMobManager() = default;
    AdMobManager(const AdMobManager&) = delete;
    AdMobManager& operator=(const AdMobManager&) = delete;
    ~AdMobManager() override;

    void Start() override;
    bool ShowRewardVideo() override;
    bool bisShowingAd() const override { return m_bisShowingAd; }

    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();
    LocalAds::RewardBasedVideoSdk& Sdk() { return rewardBasedVideo_ad; }

    // The provider's publisher and unit numbers, and a test device: settings of the same names win.
    std::string m_strAdUnitId = "ca-app-pub-0000000000000000/0000000000";
    std::string m_strTestDevice = "0123456789ABCDEF0123456789ABCDEF";

  private:
    void Unsubscribe();

    LocalAds::RewardBasedVideoSdk rewardBasedVideo_ad;
    bool m_bisShowingAd = false;
    bool m_bSubscribed = false;
};
