#include "obstacles/Beerbarrel.h"

#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/SpriteRenderer.h"
#include "game/GameProcess.h"
#include "game/SuccessManager.h"
#include "world/ObjectCollsionManager.h"

#include <cmath>

TS_REGISTER(Beerbarrel, BrokenObject, [](TypeBuilder<Beerbarrel>&) {})

void Beerbarrel::OnCollisionEnter2D(const Collision2D& contact)
{
    const Node* other = contact.node;
    if (other == nullptr || ObjectCollsionManager::instance == nullptr)
    {
        return;
    }
    if (other->CompareTag("Ball") || other->CompareTag("PuzzleObject") || other->CompareTag("Multiplemissile"))
    {
        ObjectCollsionManager::instance->OnFindCollsionObjects(this, const_cast<Node*>(other));
    }
}

void Beerbarrel::BrokeBeerbarrel()
{
    m_BrokenType = BrokenObjectType::BrokedObject;
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1, 1, 1, 0.35f});
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
    if (GameProcess::m_lGameProcess != nullptr && GameProcess::m_lGameProcess->successManager() != nullptr)
    {
        GameProcess::m_lGameProcess->successManager()->OnJugementSuccess();
    }
}

bool Beerbarrel::OnCheckBallContract(Vector3 vPos)
{
    if (!GetNode()->ActiveInHierarchy())
    {
        return true;
    }
    const Vector3 p = GetNode()->Position();
    const float dx = std::fabs(vPos.x - p.x);
    const float dy = vPos.y - p.y;
    if (dx * dx + dy * dy < 4.0f)
    {
        return false;
    }
    if (m_fPreBallDistance > dx)
    {
        return true;
    }
    m_fPreBallDistance = dx;
    return false;
}

void Beerbarrel::OnDisable()
{
    // A pooled barrel always comes back whole.
    m_BrokenType = BrokenObjectType::CombinedObejct;
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1, 1, 1, 1});
    }
}
