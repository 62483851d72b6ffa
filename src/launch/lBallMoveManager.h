#pragma once
// A ball's movement: the push, the physics stop and the rest test.

#include "data/GameDelegates.h"

class lBallMoveManager
{
  public:
    virtual ~lBallMoveManager() = default;
    // fForce: the power fraction 0..1; fRot: the launch angle in degrees.
    virtual void OnPushForce(float fForce, float fRot) = 0;
    virtual void OnPhysics2DStop() = 0;
    virtual bool OnNotHasVelocity() const = 0;
    virtual bool bEnablePushForce() const = 0;
    virtual OnVoidDelegate& BallBuffInit() = 0;
};
