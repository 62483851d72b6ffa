#pragma once
// The player's launch count. Grows with the launch cycle: the ball and launcher lists join it there.

#include "engine/Behaviour.h"
#include "launch/lPlayerBallManager.h"

class PlayerBallManager : public Behaviour, public lPlayerBallManager
{
    TS_BEHAVIOUR(PlayerBallManager)
  public:
    int CanThrowBallCount() const override { return m_iCanThrowBallCount; }
    void SetCanThrowBallCount(int count) override { m_iCanThrowBallCount = count; }

    int m_iCanThrowBallCount = 0;
};
