#pragma once
// A ball's movement: it waits weightless and asleep at the muzzle, is pushed once with a force along
// the aim, and flies under physics until its flight ends.

#include "engine/Behaviour.h"
#include "launch/lBallMoveManager.h"

class BallManager;

class BallMoveManager : public Behaviour, public lBallMoveManager
{
    TS_BEHAVIOUR(BallMoveManager)
  public:
    void OnPushForce(float fForce, float fRot) override;
    void OnPhysics2DStop() override;
    bool OnNotHasVelocity() const override;
    bool bEnablePushForce() const override { return m_bEnablePushForce; }
    OnVoidDelegate& BallBuffInit() override { return OnBallBuffInit; }
    bool bGravityAtive() const { return m_bGravityAtive; }

    float m_fGravity = 1.0f;
    BallManager* m_lBallManager = nullptr; // on this node
    bool m_bEnablePushForce = true;
    bool m_bGravityAtive = true;
    OnVoidDelegate OnBallBuffInit;

    void OnCollisionEnter2D(const Collision2D& contact) override;

  protected:
    void Awake() override;
    void OnEnable() override { OnPhysics2DStop(); }
    void OnDisable() override { OnPhysics2DStop(); }
};
