/*
 * Plays two advertising providers without a network, each as a small state machine driven by its
 * Pump. Show leaves a pending result, taken from a setting, a failure or the current AdPresenter,
 * and a later Pump hands it to the caller. Readiness is a time stamp set on initialising or
 * loading and compared with the unscaled clock. The second provider rearms itself after each
 * result, while the first needs a new LoadAd before it can show again.
 */
#include "services/LocalAds.h"

#include "engine/Debug.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace LocalAds
{
namespace
{
bool ProviderOn(const char* key)
{
    return Settings::GetString(key, "local") != "none";
}

// The match is exact, so "Finished" with a capital gets the warning and then counts as unset.
std::optional<ShowResult> ForcedResult()
{
    const std::string forced = Settings::GetString("AdForcedResult", "");
    if (forced == "finished")
    {
        return ShowResult::Finished;
    }
    if (forced == "skipped")
    {
        return ShowResult::Skipped;
    }
    if (forced == "failed")
    {
        return ShowResult::Failed;
    }
    if (!forced.empty())
    {
        Debug::LogWarning("setting AdForcedResult: \"" + forced +
                          "\" is none of finished, skipped, failed; the advertisement shows");
    }
    return std::nullopt;
}

double Now()
{
    return Time::UnscaledTime();
}
} // namespace

const char* ToName(ShowResult result)
{
    switch (result)
    {
    case ShowResult::Finished:
        return "Finished";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Failed:
        return "Failed";
    }
    return "Failed";
}

double ReadySeconds()
{
    const float seconds = Settings::GetFloat("AdReadySeconds", 2.0f);
    return seconds < 0.0f ? 0.0 : seconds;
}

// ---------------------------------------------------------------- second provider

void RewardedVideoSdk::Initialize(const std::string& gameId)
{
    m_bInitialized = true;
    m_fReadyAt = Now() + ReadySeconds();
    Debug::Log("rewarded video provider initialised for game " + gameId);
}

// With the default wait, initialising at 10.0 s makes this true from 12.0 s on. The placement
// plays no part: all placements share one readiness.
bool RewardedVideoSdk::IsReady(const std::string&) const
{
    return m_bInitialized && !m_bShowing && ProviderOn("AdReelProvider") && Now() >= m_fReadyAt;
}

void RewardedVideoSdk::Show(const std::string& placement, std::function<void(ShowResult)> onResult)
{
    // Asked before m_bShowing is set, since IsReady is false during a show.
    const bool ready = IsReady(placement);
    m_OnResult = std::move(onResult);
    m_bShowing = true;
    // Comes before the forced result, so a provider set to "none" reports Failed even when
    // "finished" is forced.
    if (!ready)
    {
        m_Pending = ShowResult::Failed;
        return;
    }
    if (std::optional<ShowResult> forced = ForcedResult())
    {
        m_Pending = forced;
        return;
    }
    AdPresenter* presenter = AdPresenter::Current();
    if (presenter == nullptr ||
        !presenter->Present(Advertising::AdType::ReelRewardVideo, [this](ShowResult r) { m_Pending = r; }))
    {
        m_Pending = ShowResult::Failed;
    }
}

void RewardedVideoSdk::Pump()
{
    if (m_Pending.has_value())
    {
        const ShowResult result = *m_Pending;
        // Emptied before Finish, so a result recorded by a Show call inside the handler survives
        // for the next Pump.
        m_Pending.reset();
        Finish(result);
    }
}

void RewardedVideoSdk::Finish(ShowResult result)
{
    m_bShowing = false;
    m_fReadyAt = Now() + ReadySeconds();
    // The handler is moved out and the state settled first, so it may call Show again without its
    // new handler being wiped.
    std::function<void(ShowResult)> callback = std::move(m_OnResult);
    m_OnResult = nullptr;
    if (callback)
    {
        callback(result);
    }
}

// ---------------------------------------------------------------- first provider

void RewardBasedVideoSdk::LoadAd(const AdRequest&, const std::string& adUnitId)
{
    m_bRequested = true;
    m_fReadyAt = Now() + ReadySeconds();
    Debug::Log("reward based video requested for unit " + adUnitId);
}

bool RewardBasedVideoSdk::IsLoaded() const
{
    return m_bRequested && !m_bShowing && ProviderOn("AdMobProvider") && Now() >= m_fReadyAt;
}

void RewardBasedVideoSdk::Show()
{
    // No event follows here, so a caller that waits for OnAdClosed must check IsLoaded first.
    if (!IsLoaded())
    {
        return;
    }
    m_bShowing = true;
    m_bRequested = false; // one load, one show
    if (std::optional<ShowResult> forced = ForcedResult())
    {
        m_Pending = forced;
        return;
    }
    AdPresenter* presenter = AdPresenter::Current();
    if (presenter == nullptr ||
        !presenter->Present(Advertising::AdType::AdMobRewardVideo, [this](ShowResult r) { m_Pending = r; }))
    {
        m_Pending = ShowResult::Failed;
    }
}

void RewardBasedVideoSdk::Pump()
{
    if (!m_Pending.has_value())
    {
        return;
    }
    const ShowResult result = *m_Pending;
    m_Pending.reset();
    m_bShowing = false;
    // Only a finished advertisement is rewarded, and the reward goes out before the close; a
    // skipped or failed one gives the close alone.
    if (result == ShowResult::Finished && OnAdRewarded.HasTargets())
    {
        OnAdRewarded.Invoke(1.0, "Reward");
    }
    if (OnAdClosed.HasTargets())
    {
        OnAdClosed.Invoke();
    }
}
} // namespace LocalAds
