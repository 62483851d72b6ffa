/*
 * Owns the two provider wrappers, starts them once and pumps their callbacks every frame. OnAdShow
 * passes a request to one of them and, if the reward type asks for it, starts a routine that
 * raises that provider's success delegate. The result of a watched video takes another path: the
 * second wrapper calls the handler given to SetSuccessAd, then OnTimeReset here.
 */
#include "services/AdManagerClass.h"

#include "engine/Debug.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace AdManager
{
TS_REGISTER(AdManagerClass, Behaviour,
            [](TypeBuilder<AdManagerClass>& t)
            {
                t.Field("m_AdRewardType", &AdManagerClass::m_AdRewardType)
                    .Operation("OnTimeContinue", &AdManagerClass::OnTimeContinue);
            })

AdManagerClass::AdManagerClass()
    : m_IAdReelManager(std::make_unique<AdManager::AdReelManager>(*this)),
      m_lAdMobManager(std::make_unique<::AdMobManager>())
{
}

AdManagerClass::~AdManagerClass()
{
    // A scene torn down mid-advertisement must not leave the next one frozen.
    if (m_IAdReelManager != nullptr && m_IAdReelManager->bisShowingAd())
    {
        Time::SetTimeScale(1.0f);
    }
}

void AdManagerClass::Awake()
{
    if (m_bStarted)
    {
        return;
    }
    m_bStarted = true;
    // The wrapper's own value is the fallback, so a setting replaces it and no setting leaves it
    // alone. This must come before Start, which hands the id to the provider.
    m_IAdReelManager->android_game_id =
        Settings::GetString("AdReelGameId", m_IAdReelManager->android_game_id);
    m_IAdReelManager->rewarded_video_id =
        Settings::GetString("AdReelPlacement", m_IAdReelManager->rewarded_video_id);
    m_IAdReelManager->Start();
    m_lAdMobManager->Start();
}

void AdManagerClass::Update()
{
    // The providers' callbacks come in on the main thread, between frames.
    m_IAdReelManager->Sdk().Pump();
    m_lAdMobManager->Sdk().Pump();
}

bool AdManagerClass::OnAdShow(Advertising::AdType type)
{
    using Advertising::AdRewardType;
    // Counts requests, including those for which no video was ready.
    ++m_iShowCount;
    switch (type)
    {
    case Advertising::AdType::AdMobRewardVideo:
    {
        const bool shown = m_lAdMobManager->ShowRewardVideo();
        // With the default AdMobReward this watch starts for the first provider, but the one for
        // the second provider does not; AllReward starts both.
        if (shown &&
            (m_AdRewardType == AdRewardType::AdMobReward || m_AdRewardType == AdRewardType::AllReward))
        {
            StartRoutine("OnCheckADMobReward", OnCheckADMobReward());
        }
        return shown;
    }
    case Advertising::AdType::ReelRewardVideo:
    {
        const bool shown = m_IAdReelManager->ShowRewardedAd();
        if (shown &&
            (m_AdRewardType == AdRewardType::ReelReward || m_AdRewardType == AdRewardType::AllReward))
        {
            StartRoutine("OnCheckADReelReward", OnCheckADReelReward());
        }
        if (!shown)
        {
            Debug::Log("advertisement requested: no rewarded video ready");
        }
        return shown;
    }
    }
    return false;
}

void AdManagerClass::SetSuccessAd(std::function<void(bool)> callback)
{
    m_IAdReelManager->SetSuccessAd(std::move(callback));
}

Routine AdManagerClass::OnCheckADMobReward()
{
    for (;;)
    {
        // The flag means that showing has begun, not that the video was watched to its end. The
        // delegate is raised once, then the routine finishes.
        if (m_lAdMobManager->bisShowingAd())
        {
            if (OnAdMobSuccess.HasTargets())
            {
                OnAdMobSuccess.Invoke();
            }
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine AdManagerClass::OnCheckADReelReward()
{
    for (;;)
    {
        if (m_IAdReelManager->bisShowingAd())
        {
            if (OnAdReelSuccess.HasTargets())
            {
                OnAdReelSuccess.Invoke();
            }
            co_return;
        }
        co_await NextFrame{};
    }
}

void AdManagerClass::OnTimeReset()
{
    // The method is named by text here, so renaming OnTimeContinue means changing this string as
    // well.
    Invoke("OnTimeContinue", kInputResumeSeconds);
    Time::SetTimeScale(1.0f);
}

void AdManagerClass::OnTimeContinue()
{
    if (m_InputRestart)
    {
        m_InputRestart();
    }
}
} // namespace AdManager
