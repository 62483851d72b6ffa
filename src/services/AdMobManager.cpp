/*
 * Wraps the first provider's rewarded video in a cycle of load, show, close and load again.
 * RequestRewardBasedVideo subscribes the handlers if needed and starts a load; closing a video
 * leads back to it.
 */
#include "services/AdMobManager.h"

#include "engine/Debug.h"
#include "engine/Settings.h"

AdMobManager::~AdMobManager()
{
    Unsubscribe();
}

void AdMobManager::Start()
{
    RequestRewardBasedVideo();
}

void AdMobManager::RequestRewardBasedVideo()
{
    LocalAds::RewardBasedVideoSdk::AdRequest request;
    request.testDevices = {"SIMULATOR", Settings::GetString("AdMobTestDevice", m_strTestDevice)};
    // A repeated request must not add the handlers twice, or one event would be handled twice.
    if (!m_bSubscribed)
    {
        rewardBasedVideo_ad.OnAdRewarded.Add(this, &AdMobManager::HandleRewardBasedVideoRewarded);
        rewardBasedVideo_ad.OnAdClosed.Add(this, &AdMobManager::HandleRewardBasedVideoClosed);
        m_bSubscribed = true;
    }
    rewardBasedVideo_ad.LoadAd(request, Settings::GetString("AdMobUnitId", m_strAdUnitId));
    // Cleared here rather than in the close handler, which gets to this line by asking for the
    // next video.
    m_bisShowingAd = false;
}

bool AdMobManager::ShowRewardVideo()
{
    if (!rewardBasedVideo_ad.IsLoaded())
    {
        Debug::Log("ADmob Fail");
        return false;
    }
    rewardBasedVideo_ad.Show();
    m_bisShowingAd = true;
    return true;
}

void AdMobManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type)
{
    Debug::Log("HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " + type);
}

void AdMobManager::HandleRewardBasedVideoClosed()
{
    Debug::Log("HandleRewardBasedVideoClosed event received");
    // The flag falls with the handlers, so the request below adds them once more and a single pair
    // remains.
    Unsubscribe();
    RequestRewardBasedVideo();
}

void AdMobManager::Unsubscribe()
{
    if (m_bSubscribed)
    {
        rewardBasedVideo_ad.OnAdRewarded.Remove(this, &AdMobManager::HandleRewardBasedVideoRewarded);
        rewardBasedVideo_ad.OnAdClosed.Remove(this, &AdMobManager::HandleRewardBasedVideoClosed);
        m_bSubscribed = false;
    }
}
