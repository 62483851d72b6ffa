/*
 * Slows a ball, puzzle object or missile that touches it. Contacts go through
 * ObstacleContact::OnDispatch, and both report methods end in OnObjectCollsion, which plays the
 * sound even for an object without a body.
 */
#include "obstacles/UnpleasantJelly.h"

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"
#include "obstacles/ObstacleContact.h"
#include "obstacles/ObstaclePush.h"

TS_REGISTER(UnpleasantJelly, StaticObject, [](TypeBuilder<UnpleasantJelly>&) {})

void UnpleasantJelly::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node,
                                {StaticData::BallTag, StaticData::PuzzleObject, StaticData::Multiplemissile});
}

void UnpleasantJelly::OnBallCollsion(BallManager* ball)
{
    OnObjectCollsion(ball);
}

void UnpleasantJelly::OnObjectCollsion(DynamicObject* object)
{
    // The report comes after the bounce, so this halves the speed it leaves with.
    if (Rigidbody2D* body = ObstaclePush::BodyOf(object))
    {
        // Both components are halved, so the direction stays: (4, -6) becomes (2, -3).
        body->SetVelocity(body->Velocity() * 0.5f);
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}
