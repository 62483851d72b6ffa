/*
 * Pushes whatever carries an accepted tag along one direction, fixed at initialisation from the
 * node's z angle. Contacts pass through ObstacleContact to the router, and the ball handler simply
 * forwards to the object handler, so both get the same push. A node turned after OnInitObject
 * keeps its old push direction.
 */
#include "obstacles/Murshroom.h"

#include "data/MacroFunction.h"
#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "launch/BallManager.h"
#include "obstacles/ObstacleContact.h"
#include "obstacles/ObstaclePush.h"

TS_REGISTER(Murshroom, StaticObject,
            [](TypeBuilder<Murshroom>& t) { t.Field("m_fForce", &Murshroom::m_fForce); })

void Murshroom::OnInitObject()
{
    // From straight up every time: turning the last stage's direction again would stack the turns.
    m_vForceRot = MacroFunction::OnCalculationVecRot(GetNode()->EulerAngles().z, {0.0f, 1.0f, 0.0f});
    StaticObject::OnInitObject();
}

void Murshroom::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node,
                                {StaticData::BallTag, StaticData::PuzzleObject, StaticData::Multiplemissile});
}

void Murshroom::OnBallCollsion(BallManager* ball)
{
    OnObjectCollsion(ball);
}

void Murshroom::OnObjectCollsion(DynamicObject* object)
{
    // BodyOf may give null, which OnMassScaledPush accepts and ignores.
    ObstaclePush::OnMassScaledPush(ObstaclePush::BodyOf(object), m_vForceRot, m_fForce, m_fDefaltBallMass);
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}
