#pragma once
// An obstacle that reacts when something hits it. The contact router calls the handler that fits
// the kind of the thing that hit it; all three do nothing unless a subclass says otherwise. A plain
// floor or wall piece is a StaticObject with no reactions.

#include "world/GameObjectParent.h"
#include "world/StaticInterface.h"

class StaticObject : public GameObjectParent, public StaticInterface
{
    TS_BEHAVIOUR(StaticObject)
  public:
    void OnBallCollsion(BallManager*) override {}
    void OnObjectCollsion(DynamicObject*) override {}
    virtual void OnHomingmissleCollsion(DynamicObject*) {}
};
