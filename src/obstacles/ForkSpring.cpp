/*
 * Pushes a touching body straight left or right, never up or down. The collision goes through
 * ObstacleContact to the contact router, both handlers reduce what hit to its rigid body, and one
 * shared routine picks the side, pushes, and then plays animation and sound.
 */
#include "obstacles/ForkSpring.h"

#include "data/StaticData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"
#include "obstacles/ObstacleContact.h"
#include "obstacles/ObstaclePush.h"

TS_REGISTER(ForkSpring, StaticObject,
            [](TypeBuilder<ForkSpring>& t) { t.Field("m_fForce", &ForkSpring::m_fForce); })

void ForkSpring::Start()
{
    m_ForkAni = GetNode()->GetComponent<Animator>();
}

void ForkSpring::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node,
                                {StaticData::BallTag, StaticData::PuzzleObject, StaticData::Multiplemissile});
}

void ForkSpring::OnBallCollsion(BallManager* ball)
{
    OnSpringAtive(ObstaclePush::BodyOf(ball));
}

void ForkSpring::OnObjectCollsion(DynamicObject* object)
{
    OnSpringAtive(ObstaclePush::BodyOf(object));
}

void ForkSpring::OnSpringAtive(Rigidbody2D* body)
{
    // BodyOf gives null for an object that is out of play or has no body; the fork then neither
    // shakes nor sounds.
    if (body == nullptr)
    {
        return;
    }
    // Dead centre counts as the left side.
    m_vForceRot =
        body->GetNode()->Position().x > GetNode()->Position().x ? Vector2{1.0f, 0.0f} : Vector2{-1.0f, 0.0f};
    // A body of mass 10 against the default 5 gets twice m_fForce.
    ObstaclePush::OnMassScaledPush(body, m_vForceRot, m_fForce, m_fDefaltBallMass);
    if (m_ForkAni != nullptr)
    {
        m_ForkAni->SetTrigger("Shaking");
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}
