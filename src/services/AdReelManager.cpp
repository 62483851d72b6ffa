/*
 * Shows the second provider's rewarded video, stopping game time for its length and passing the
 * outcome to a handler that is used once.
 */
#include "services/AdReelManager.h"

#include "engine/Time.h"
#include "services/AdManagerClass.h"

namespace AdManager
{
void AdReelManager::Start()
{
    m_Sdk.Initialize(android_game_id);
}

bool AdReelManager::ShowRewardedAd()
{
    return OnReelADShow();
}

bool AdReelManager::OnReelADShow()
{
    if (!m_Sdk.IsReady(rewarded_video_id))
    {
        return false;
    }
    // A handler left from before belongs to no advertisement: only one set after this show counts.
    m_SucceedinwatchingAd = nullptr;
    m_Sdk.Show(rewarded_video_id, [this](LocalAds::ShowResult result) { HandleShowResult(result); });
    m_bisShowingAd = true;
    Time::SetTimeScale(0.0f);
    return true;
}

void AdReelManager::HandleShowResult(LocalAds::ShowResult result)
{
    const bool success = result == LocalAds::ShowResult::Finished;
    // Taken out and cleared before the call, so a handler that sets a new one as it runs does not
    // have it wiped.
    std::function<void(bool)> handler = std::move(m_SucceedinwatchingAd);
    m_SucceedinwatchingAd = nullptr;
    m_bisShowingAd = false;
    if (handler)
    {
        handler(success);
    }
    // Comes after the handler, which therefore still runs at time scale 0.
    m_Facade.OnTimeReset();
}
} // namespace AdManager
