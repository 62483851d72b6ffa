#pragma once
// The launch input. Grows with the launch cycle: for now it records being stopped and being asked to
// ready a continue's ball.

#include "engine/Behaviour.h"
#include "launch/lPlayerInputManager.h"

class PlayerInputManager : public Behaviour, public lPlayerInputManager
{
    TS_BEHAVIOUR(PlayerInputManager)
  public:
    void OnStopPlayerInputKey() override;
    void OnRetryBall() override;
    void OnReStartInputKey() override { ++m_iRestartCount; }

    int m_iStopCount = 0;
    int m_iRetryBallCount = 0;
    int m_iRestartCount = 0;
};
