#include "launch/BallMoveManager.h"

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"
#include "launch/ConnonManager.h"
#include "launch/lBallStateManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

#include <cmath>

namespace
{
// The plain ball's mass: the launchers' forces are tuned for it.
constexpr float kReferenceBallMass = 5.0f;
} // namespace

TS_REGISTER(BallMoveManager, Behaviour,
            [](TypeBuilder<BallMoveManager>& t) { t.Field("m_fGravity", &BallMoveManager::m_fGravity); })

void BallMoveManager::Awake()
{
    m_lBallManager = GetNode()->GetComponent<BallManager>();
}

void BallMoveManager::OnPushForce(float fForce, float fRot)
{
    ConnonManager* cannon = nullptr;
    if (StageContext::Registry() != nullptr)
    {
        if (auto* list = StageContext::Registry()->OnGetCannonObjects(); list != nullptr && !list->empty())
        {
            cannon = dynamic_cast<ConnonManager*>((*list)[0].Get());
        }
    }
    if (cannon != nullptr && cannon->ShotTransform() != nullptr)
    {
        GetNode()->SetPosition(cannon->ShotTransform()->Position());
    }
    Rigidbody2D* body = m_lBallManager != nullptr ? m_lBallManager->PhysicsBody() : nullptr;
    if (body != nullptr)
    {
        body->WakeUp();
        body->SetGravityScale(m_fGravity);
        const float r = fRot * 0.017453292f;
        const Vector2 direction{std::cos(r), std::sin(r)};
        // The push grows with the ball's weight, so every ball leaves a launcher at the same speed and
        // every stage stays in reach; a heavier ball then hits harder and is thrown about less.
        const float weight = body->Mass() / kReferenceBallMass;
        const float force = (cannon != nullptr ? cannon->fForce() : 0.0f) * fForce * weight;
        // One push in the continuous-force mode: it acts during the next physics step only.
        body->AddForce(direction * force, ForceMode::Force);
    }
    if (m_lBallManager != nullptr && m_lBallManager->BallStateManager() != nullptr)
    {
        m_lBallManager->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallFlying);
    }
    m_bEnablePushForce = false;
    if (OnBallBuffInit.HasTargets())
    {
        OnBallBuffInit.Invoke();
    }
}

void BallMoveManager::OnPhysics2DStop()
{
    m_bEnablePushForce = true;
    m_bGravityAtive = true;
    Rigidbody2D* body =
        m_lBallManager != nullptr ? m_lBallManager->PhysicsBody() : GetNode()->GetComponent<Rigidbody2D>();
    if (body != nullptr)
    {
        body->Sleep();
        body->SetGravityScale(0.0f);
    }
}

bool BallMoveManager::OnNotHasVelocity() const
{
    Rigidbody2D* body = m_lBallManager != nullptr ? m_lBallManager->PhysicsBody() : nullptr;
    if (body == nullptr)
    {
        return false;
    }
    const Vector2 v = body->Velocity();
    return std::fabs(v.x) <= StaticData::fCheckVelocityUnit && v.y == 0.0f && !m_bGravityAtive;
}

void BallMoveManager::OnCollisionEnter2D(const Collision2D&)
{
    m_bGravityAtive = false;
    if (GetNode()->ActiveInHierarchy() && m_lBallManager != nullptr &&
        m_lBallManager->ObjectSound() != nullptr)
    {
        m_lBallManager->ObjectSound()->Play();
    }
}
