#include "obstacles/BallDestroyer.h"

#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "launch/BallDestoryEffect.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"

TS_REGISTER(BallDestroyer, StaticObject,
            [](TypeBuilder<BallDestroyer>& t)
            { t.Field("m_BallDestoryEffect", &BallDestroyer::m_BallDestoryEffect); })

void BallDestroyer::OnBallCollsion(BallManager* ball)
{
    // A solid touch and a trigger entry can arrive in the same step: the second finds the ball gone.
    if (ball == nullptr || !ball->GetNode()->ActiveInHierarchy())
    {
        return;
    }
    ball->GetNode()->SetActive(false);
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
    if (ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallDestory);
    }
    OnShowEffect(ball->GetNode()->Position(), ball);
}

void BallDestroyer::OnObjectCollsion(DynamicObject* object)
{
    if (object == nullptr || !object->GetNode()->ActiveInHierarchy())
    {
        return;
    }
    object->GetNode()->SetActive(false);
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
    OnShowEffect(object->GetNode()->Position(), nullptr);
}

void BallDestroyer::OnShowEffect(Vector3 at, BallManager* ball)
{
    if (m_BallDestoryEffect == nullptr)
    {
        return;
    }
    Node* effect = m_BallDestoryEffect->GetNode();
    effect->SetActive(true);
    effect->SetPosition(at);
    // Always set, so a missile's burst never carries the ball of an earlier one.
    m_BallDestoryEffect->SetballManager(ball);
    m_BallDestoryEffect->OnAniInit();
}

void BallDestroyer::OnInitObject()
{
    // Pooled mid-burst: the burst must not show up again, nor end a flight, in the next stage.
    if (m_BallDestoryEffect != nullptr)
    {
        m_BallDestoryEffect->SetballManager(nullptr);
        m_BallDestoryEffect->GetNode()->SetActive(false);
    }
    StaticObject::OnInitObject();
}
