#pragma once
// A bouncy mushroom: pushes what lands on it out along its cap, turned as the stage places it.

#include "world/StaticObject.h"

class Murshroom : public StaticObject
{
    TS_BEHAVIOUR(Murshroom)
  public:
    static constexpr float m_fDefaltBallMass = 5.0f;

    void OnInitObject() override;
    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;

    float m_fForce = 500.0f;
    Vector2 m_vForceRot{0.0f, 1.0f};

  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};
