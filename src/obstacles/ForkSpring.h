#pragma once
// A springy fork: flings what hits it away to the side it came from.

#include "world/StaticObject.h"

class Animator;
class Rigidbody2D;

class ForkSpring : public StaticObject
{
    TS_BEHAVIOUR(ForkSpring)
  public:
    static constexpr float m_fDefaltBallMass = 5.0f;

    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;
    void OnSpringAtive(Rigidbody2D* body);

    float m_fForce = 0.0f;         // no sensible default: every fork template sets its own
    Animator* m_ForkAni = nullptr; // on this node
    Vector2 m_vForceRot{1.0f, 0.0f};

  protected:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};
