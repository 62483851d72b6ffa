/*
 * Pushes a ball or missile sideways when it hits the wall. Start turns the arrow type into a world
 * direction, and both collision handlers end in the same mass-scaled push along it.
 */
#include "obstacles/ArrowWall.h"

#include "data/StaticData.h"
#include "engine/PhysicsWorld.h"
#include "launch/BallManager.h"
#include "obstacles/ObstacleContact.h"
#include "obstacles/ObstaclePush.h"

TS_REGISTER(ArrowWall, StaticObject,
            [](TypeBuilder<ArrowWall>& t)
            {
                t.Field("m_ArrowWallType", &ArrowWall::m_ArrowWallType)
                    .Field("m_fSpringForce", &ArrowWall::m_fSpringForce);
            })

void ArrowWall::Start()
{
    // Chosen once: changing the type after Start does not turn the push. Any value other than
    // LeftArrow pushes right.
    m_vForceDir =
        m_ArrowWallType == ArrowWallType::LeftArrow ? Vector3{-1.0f, 0.0f, 0.0f} : Vector3{1.0f, 0.0f, 0.0f};
}

void ArrowWall::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node, {StaticData::BallTag, StaticData::Multiplemissile});
}

void ArrowWall::OnBallCollsion(BallManager* ball)
{
    OnObjectCollsion(ball);
}

void ArrowWall::OnObjectCollsion(DynamicObject* object)
{
    ObstaclePush::OnMassScaledPush(ObstaclePush::BodyOf(object), {m_vForceDir.x, m_vForceDir.y},
                                   m_fSpringForce, m_fDefaltBallMass);
}
