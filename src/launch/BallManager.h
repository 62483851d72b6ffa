#pragma once
// A ball. Grows with the ball's movement and states: for now it finds its body and registers
// (registration hides it until the launch input readies it).

#include "launch/lBallManager.h"
#include "world/DynamicObject.h"

class BallManager : public DynamicObject, public lBallManager
{
    TS_BEHAVIOUR(BallManager)
  public:
    void OnInitObject() override;
};
