#pragma once
// The second advertising provider's wrapper: every rewarded video of the game goes here. While one
// shows the game stands still (time scale 0); its result runs the caller's handler once.

#include "services/IAdReelManager.h"
#include "services/LocalAds.h"

#include <string>

namespace AdManager
{
class AdManagerClass;

class AdReelManager : public IAdReelManager
{
  public:
    explicit AdReelManager(AdManagerClass& facade) : m_Facade(facade) {}

    void Start() override;
    bool ShowRewardedAd() override;
    void SetSuccessAd(std::function<void(bool)> handler) override
    {
        m_SucceedinwatchingAd = std::move(handler);
    }
    bool bisShowingAd() const override { return m_bisShowingAd; }

    bool OnReelADShow();
    void HandleShowResult(LocalAds::ShowResult result);
    LocalAds::RewardedVideoSdk& Sdk() { return m_Sdk; }

    std::string android_game_id = "1234567";
    std::string ios_game_id = "1234568";
    std::string rewarded_video_id = "rewardedVideo";

  private:
    AdManagerClass& m_Facade;
    LocalAds::RewardedVideoSdk m_Sdk;
    std::function<void(bool)> m_SucceedinwatchingAd;
    bool m_bisShowingAd = false;
};
} // namespace AdManager
