#pragma once
// A sticky jelly: whatever lands on it leaves at half the speed.

#include "world/StaticObject.h"

class UnpleasantJelly : public StaticObject
{
    TS_BEHAVIOUR(UnpleasantJelly)
  public:
    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;

  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};
