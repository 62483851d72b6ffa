#pragma once
// What thorns and angry jellies share: a ball or missile that touches them is taken out of play and
// a destroy effect bursts where it was. For a ball, the effect's end ends its flight.

#include "world/StaticObject.h"

class BallDestoryEffect;

class BallDestroyer : public StaticObject
{
    TS_BEHAVIOUR(BallDestroyer)
  public:
    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;
    void OnInitObject() override;

    BallDestoryEffect* m_BallDestoryEffect = nullptr; // a node of this obstacle's own tree

  protected:
    BallDestroyer() = default;

  private:
    void OnShowEffect(Vector3 at, BallManager* ball);
};
