#pragma once
// An obstacle: a stage object with contact handlers for the moving things that hit it.

#include "world/ObjectInterface.h"

class BallManager;
class DynamicObject;

class StaticInterface : public virtual ObjectInterface
{
  public:
    virtual void OnBallCollsion(BallManager* BallObject) = 0;
    virtual void OnObjectCollsion(DynamicObject* BallObject) = 0;
};
