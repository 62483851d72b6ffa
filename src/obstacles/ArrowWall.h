#pragma once
// A wall painted with an arrow: pushes what hits it left or right in world terms. The arrow does
// not turn with the wall.

#include "data/NestedEnums.h"
#include "world/StaticObject.h"

class ArrowWall : public StaticObject
{
    TS_BEHAVIOUR(ArrowWall)
  public:
    using ArrowWallType = ArrowWallEnums::ArrowWallType;
    static constexpr float m_fDefaltBallMass = 5.0f;

    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;

    ArrowWallType m_ArrowWallType = ArrowWallType::LeftArrow;
    Vector3 m_vForceDir;
    float m_fSpringForce = 2000.0f;

  protected:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};
