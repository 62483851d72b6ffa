#pragma once
// A ball's state and the callbacks around the end of its flight.

#include "data/GameDelegates.h"

class lBallStateManager
{
  public:
    virtual ~lBallStateManager() = default;
    virtual OnChangeStateDeleget& ChangeStateDeleget() = 0;
    virtual OnVoidDelegate& EndBallFlying() = 0;
    virtual OnVoidDelegate& EndActionBall() = 0;
    virtual BallState ballState() const = 0;
};
