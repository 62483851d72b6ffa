#pragma once
// A stage object with a body that moves: balls, the launcher, moving floors, bats, missiles.

#include "world/GameObjectParent.h"

class BallManager;
class Rigidbody2D;

class DynamicObject : public GameObjectParent
{
    TS_BEHAVIOUR(DynamicObject)
  public:
    Rigidbody2D* PhysicsBody() const { return m_PhysicsBody; }
    virtual void OnBallCollsion(BallManager*) {}
    virtual void OnObjectCollsion(DynamicObject*) {}
    // Puzzle balls and multiple missiles reach the obstacle as objects, homing missiles as
    // missiles; balls route themselves (BallManager).
    void OnRouteCollsion(StaticObject& obstacle) override;

    // Each subclass fills it itself; a component of this node.
    Rigidbody2D* m_PhysicsBody = nullptr;

  protected:
    DynamicObject() = default;
};
