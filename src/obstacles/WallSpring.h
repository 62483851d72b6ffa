#pragma once
// A spring on a wall: bounces what hits it out along the spring's own up, however it is turned.

#include "world/StaticObject.h"

class Animator;

class WallSpring : public StaticObject
{
    TS_BEHAVIOUR(WallSpring)
  public:
    static constexpr float m_fDefaltBallMass = 5.0f;

    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;

    float m_fSpringForce = 1000.0f;
    Vector3 m_vForceDir;
    Animator* m_WallSpringAnimator = nullptr; // on this node

  protected:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};
