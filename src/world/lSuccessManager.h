#pragma once
// The judgement as the layers below the game see it: balls and targets ask for it, flowers join
// its ball-end list, the loader empties it.

#include "data/GameDelegates.h"

class lSuccessManager
{
  public:
    virtual ~lSuccessManager() = default;
    virtual bool OnJugementSuccess() = 0;
    virtual void OnCheckisPuzzleStopping() = 0;
    virtual OnVoidDelegate& BallEndFuction() = 0;
    virtual void SetBallEndFuction(const OnVoidDelegate& value) = 0;
};
