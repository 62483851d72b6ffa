#pragma once
// A ball: a stage object with a dynamic body that waits at the muzzle until it is pushed.

#include "launch/lBallManager.h"
#include "world/DynamicObject.h"

class BallMoveManager;
class BallStateManager;

class BallManager : public DynamicObject, public lBallManager
{
    TS_BEHAVIOUR(BallManager)
  public:
    void OnInitObject() override;
    void OnInterfaceInitialized() override;
    void OnRemoveObject() override;
    lBallMoveManager* lBallMove() const override;
    lBallStateManager* BallStateManager() const override;
    BallManager* ballManager() override { return this; }
    SpriteRenderer* BallRender() const override { return m_BallRender; }
    Rigidbody2D* PhysicsBody() const override { return m_PhysicsBody; }
    bool Initialized() const { return m_bInitialized; }
    void OnRouteCollsion(StaticObject& obstacle) override;

    // Behaviours and components of this node: they live as long as the ball.
    BallMoveManager* m_lBallMoveManager = nullptr;
    ::BallStateManager* m_lBallStateManager = nullptr;
    SpriteRenderer* m_BallRender = nullptr;

  protected:
    void OnEnable() override { ResetLook(); }
    void OnDisable() override { ResetLook(); }

  private:
    void ResetLook();
    bool m_bInitialized = false;
};
