#pragma once
// The stage's judgement: cleared when no target is whole, failed when no ball is left. Runs the
// stage-end callbacks (ball-end list reset, advertisement counter, ...), then the success or fail
// callbacks. While a result window is shown the stage has been judged: later requests do nothing.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "world/lSuccessManager.h"

#include <vector>

class Node;

class SuccessManager : public Behaviour, public lSuccessManager
{
    TS_BEHAVIOUR(SuccessManager)
  public:
    bool OnJugementSuccess() override;
    void OnCheckisPuzzleStopping() override;
    void OnAdReelOpen();
    bool OnGameClear();

    OnVoidDelegate& BallEndFuction() override { return m_BallEndFuction; }
    // Writes the number of targets being replaced, if any, to the debug log.
    void SetBallEndFuction(const OnVoidDelegate& value) override;
    OnVoidDelegate& StageEndFuction() { return m_StageEndFuction; }
    OnVoidDelegate& SuccessDelegate() { return m_SuccessDelegate; }
    OnVoidDelegate& FailDelegate() { return m_FailDelegate; }
    int AdShowIdx() const { return m_ADShowIdx; }
    int AdsShown() const { return m_iAdsShown; }

    OnVoidDelegate m_SuccessDelegate;
    OnVoidDelegate m_FailDelegate;
    OnVoidDelegate m_StageEndFuction;
    OnVoidDelegate m_BallEndFuction;
    std::vector<Handle<Node>> m_SuccessAndFailObject; // the result windows, set in the scene
    int m_ADShowIdx = 0;
    int m_AdShowMaxIdx = 10;

    void OnDelegateReset();

  protected:
    void Start() override;

  private:
    int m_iAdsShown = 0;
};
