/*
 * Runs a small state machine from contacts, one physics-step routine and the ball's end-of-action
 * event. The first ball touch stores the ball, subscribes to its event and starts ComeupGround;
 * later touches push the stored ball while m_bMoleHadSpring is set. The event only flips
 * m_MoleTpye, which the routine reads on its next pass to change direction. The stored ball and
 * the subscription belong together: OnBallCollsion sets both and OnForgetBall drops both.
 */
#include "obstacles/MoleObject.h"

#include "data/StaticData.h"
#include "data/YieldInstructionCache.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Time.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"
#include "obstacles/ObstacleContact.h"
#include "obstacles/ObstaclePush.h"

TS_REGISTER(MoleObject, StaticObject,
            [](TypeBuilder<MoleObject>& t)
            {
                t.Field("m_fupLength", &MoleObject::m_fupLength)
                    .Field("m_fUpSpeed", &MoleObject::m_fUpSpeed)
                    .Field("m_fForce", &MoleObject::m_fForce);
            })

namespace
{
constexpr const char* kRiseRoutine = "ComeupGround";
}

void MoleObject::OnInitObject()
{
    OnForgetBall();
    m_bMoleHadSpring = false;
    m_MoleTpye = MoleTpye::UpMole;
    m_bEnableRoutine = true;
    StopAllRoutines();
    // The placed height is the bottom of the travel, so the node must already be in position here.
    // Placed at y 2 with a length of 1.5, the mole rises to 3.5.
    m_fMinY = GetNode()->Position().y;
    m_fMaxY = m_fMinY + m_fupLength;
    StaticObject::OnInitObject();
}

void MoleObject::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node, {StaticData::BallTag});
}

void MoleObject::OnTriggerEnter2D(Collider2D& other)
{
    // The trigger can only wake the mole. Once it is awake, pushes come from solid collisions
    // alone.
    if (m_bEnableRoutine)
    {
        ObstacleContact::OnDispatch(this, other.GetNode(), {StaticData::BallTag});
    }
}

void MoleObject::OnBallCollsion(BallManager* ball)
{
    if (ball == nullptr || m_MoleTpye == MoleTpye::DownMole)
    {
        return;
    }
    if (!m_BallObject.Id())
    {
        // Without a state manager there is no event to end the rise, so the mole stays armed for
        // another ball.
        if (ball->BallStateManager() == nullptr)
        {
            return;
        }
        m_BallObject = Handle<BallManager>(ball);
        ball->BallStateManager()->EndActionBall().Add(this, &MoleObject::OnChangeMoleState);
        m_bEnableRoutine = false;
        StartRoutine(kRiseRoutine, ComeupGround());
    }
    else if (m_bMoleHadSpring)
    {
        OnAddForceBall();
    }
}

void MoleObject::OnAddForceBall()
{
    // The ball that woke us, wherever it is; a ball already out of play is left alone.
    BallManager* ball = m_BallObject.Get();
    if (ball == nullptr)
    {
        return;
    }
    if (Rigidbody2D* body = ObstaclePush::BodyOf(ball))
    {
        ObstaclePush::OnMassScaledPush(body, m_vForceRot, m_fForce, m_fDefaltBallMass);
        if (m_ObjectSound != nullptr)
        {
            m_ObjectSound->Play();
        }
    }
}

void MoleObject::OnChangeMoleState()
{
    // With no ball stored there is no rise to end, and the mole keeps its state.
    if (!m_BallObject.Id())
    {
        return;
    }
    m_MoleTpye = MoleTpye::DownMole;
    OnForgetBall();
}

void MoleObject::OnDisable()
{
    // Pooled while armed: the ball may fly again in the next stage and must not reach us then.
    OnForgetBall();
}

void MoleObject::OnForgetBall()
{
    if (BallManager* ball = m_BallObject.Get(); ball != nullptr && ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->EndActionBall().Remove(this, &MoleObject::OnChangeMoleState);
    }
    // Cleared even when the ball no longer resolves, because a set handle would stop the next
    // touch from waking the mole.
    m_BallObject.Reset();
}

void MoleObject::OnMoveY(float dy)
{
    Vector3 p = GetNode()->Position();
    p.y += dy;
    GetNode()->SetPosition(p);
}

Routine MoleObject::ComeupGround()
{
    while (true)
    {
        if (m_MoleTpye == MoleTpye::UpMole)
        {
            // Tested before the move, so the last step may end slightly above m_fMaxY. The loop
            // then idles here until the ball's event turns it to DownMole.
            if (GetNode()->Position().y >= m_fMaxY)
            {
                m_bMoleHadSpring = false;
                co_await NextFrame{};
                co_await YieldInstructionCache::PhysicsStepWait;
                continue;
            }
            // Set only when a rising step is about to be made, so touches at the top give no push.
            m_bMoleHadSpring = true;
            OnMoveY(m_fUpSpeed * Time::FixedDeltaTime());
        }
        else
        {
            OnMoveY(-m_fUpSpeed * Time::FixedDeltaTime());
            if (GetNode()->Position().y <= m_fMinY)
            {
                // Everything OnBallCollsion and the rise changed is put back before the routine
                // ends, so the next touch starts a new one.
                OnForgetBall();
                m_bMoleHadSpring = false;
                m_MoleTpye = MoleTpye::UpMole;
                m_bEnableRoutine = true;
                StopAllRoutines();
                StopRoutine(kRiseRoutine);
                Debug::Log("돌아가기 완성");
                co_return;
            }
        }
        co_await YieldInstructionCache::PhysicsStepWait;
    }
}
