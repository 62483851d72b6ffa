#pragma once
// The advertising facade: the two providers' wrappers, and the success watches that tell when a
// provider has started to show. Every rewarded video of the game asks the second provider; the
// first is kept loaded. While an advertisement shows the game stands still; when it ends, time runs
// again at once and the launch input comes back 0.3 s later.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/StaticInstance.h"
#include "services/AdMobManager.h"
#include "services/AdReelManager.h"
#include "services/IAdManagerClass.h"

#include <functional>
#include <memory>

namespace AdManager
{
class AdManagerClass : public Behaviour, public IAdManagerClass
{
    TS_BEHAVIOUR(AdManagerClass)
  public:
    static inline AdManagerClass* instacne = nullptr;
    static constexpr float kInputResumeSeconds = 0.3f;

    AdManagerClass();
    ~AdManagerClass() override;

    // True when a video starts; its result then goes to the handler set next (true: watched to the end).
    bool OnAdShow(Advertising::AdType type) override;
    void OnTimeReset() override;
    OnVoidDelegate& AdMobSuccess() override { return OnAdMobSuccess; }
    OnVoidDelegate& AdReelSuccess() { return OnAdReelSuccess; }
    ::IAdReelManager* AdReelManager() override { return m_IAdReelManager.get(); }
    AdManager::AdReelManager& Reel() { return *m_IAdReelManager; }
    ::AdMobManager& AdMob() { return *m_lAdMobManager; }

    // The caller's result handler for the advertisement just shown.
    void SetSuccessAd(std::function<void(bool)> callback);
    void OnTimeContinue();
    // What restarts the launch input; the stage context sets it.
    void SetInputRestart(std::function<void()> restart) { m_InputRestart = std::move(restart); }
    int ShowCount() const { return m_iShowCount; }

    Advertising::AdRewardType m_AdRewardType = Advertising::AdRewardType::AdMobReward;
    OnVoidDelegate OnAdMobSuccess;
    OnVoidDelegate OnAdReelSuccess;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Routine OnCheckADMobReward();
    Routine OnCheckADReelReward();

    std::unique_ptr<AdManager::AdReelManager> m_IAdReelManager;
    std::unique_ptr<::AdMobManager> m_lAdMobManager;
    std::function<void()> m_InputRestart;
    int m_iShowCount = 0;
    bool m_bStarted = false;
    StaticInstance<AdManagerClass> m_StaticInstance{instacne, this};
};
} // namespace AdManager
