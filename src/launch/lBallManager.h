#pragma once
// A ball as the launch cycle, obstacles and buff items see it.

#include "world/ObjectInterface.h"

class BallManager;
class Rigidbody2D;
class lBallMoveManager;
class lBallStateManager;

class lBallManager : public virtual ObjectInterface
{
  public:
    // Finds the move and state behaviours, the body and the sprite on the node.
    virtual void OnInterfaceInitialized() = 0;
    // Out of the registry's ball list and back into the pool.
    virtual void OnRemoveObject() = 0;
    virtual lBallMoveManager* lBallMove() const = 0;
    virtual lBallStateManager* BallStateManager() const = 0;
    virtual BallManager* ballManager() = 0;
    virtual SpriteRenderer* BallRender() const = 0;
    virtual Rigidbody2D* PhysicsBody() const = 0;
};
