/*
 * Pushes a ball or missile along the spring's up direction. OnCollisionEnter2D handles the
 * contact, sound and animation, while the push itself is applied in OnObjectCollsion, which serves
 * both report methods.
 */
#include "obstacles/WallSpring.h"

#include "data/StaticData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "launch/BallManager.h"
#include "obstacles/ObstacleContact.h"
#include "obstacles/ObstaclePush.h"

TS_REGISTER(WallSpring, StaticObject,
            [](TypeBuilder<WallSpring>& t) { t.Field("m_fSpringForce", &WallSpring::m_fSpringForce); })

void WallSpring::Start()
{
    // Either component may be missing; the collision code checks both before use.
    m_WallSpringAnimator = GetNode()->GetComponent<Animator>();
    m_ObjectSound = GetNode()->GetComponent<AudioSource>();
}

void WallSpring::OnCollisionEnter2D(const Collision2D& collision)
{
    // A contact that OnDispatch turns down ends here, so it causes no sound or animation.
    if (!ObstacleContact::OnDispatch(this, collision.node,
                                     {StaticData::BallTag, StaticData::Multiplemissile}))
    {
        return;
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
    if (m_WallSpringAnimator != nullptr)
    {
        m_WallSpringAnimator->SetTrigger("SpringAni");
    }
}

void WallSpring::OnBallCollsion(BallManager* ball)
{
    OnObjectCollsion(ball);
}

void WallSpring::OnObjectCollsion(DynamicObject* object)
{
    // Read at every touch: a spring reused at another turn pushes along its new up.
    const Vector2 up = GetNode()->Up();
    // Keeps the direction of the latest push; the push below uses the fresh value itself.
    m_vForceDir = {up.x, up.y, 0.0f};
    ObstaclePush::OnMassScaledPush(ObstaclePush::BodyOf(object), up, m_fSpringForce, m_fDefaltBallMass);
}
