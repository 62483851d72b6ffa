#pragma once
// The stage's judgement. Grows with the judgement: for now it holds the ball-end callbacks that the
// stage loader empties at every load.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"

class SuccessManager : public Behaviour
{
    TS_BEHAVIOUR(SuccessManager)
  public:
    OnVoidDelegate& BallEndFuction() { return m_BallEndFuction; }
    // Writes the number of targets being replaced, if any, to the debug log.
    void SetBallEndFuction(const OnVoidDelegate& value);

    OnVoidDelegate m_BallEndFuction;
};
