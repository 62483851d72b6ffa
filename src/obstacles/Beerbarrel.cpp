/*
 * Breaks the barrel on a touch and rebuilds it on deactivation. A collision goes through the
 * shared dispatch to handlers that end in BrokeBeerbarrel, which hides the whole sprite, throws
 * the loose bodies, asks for the judgement and starts the smoke timer. OnDisable runs the way
 * back: its first run saves the authored poses, and every run then writes the saved poses back.
 * OnCheckBallContract stands apart and keeps a horizontal distance between calls, which the
 * rebuild resets.
 */
#include "obstacles/Beerbarrel.h"

#include "data/StaticData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "obstacles/BrokenPieceTable.h"
#include "obstacles/ObstacleContact.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"
#include "world/lSuccessManager.h"

#include <cmath>

// The smoke call is made by name, so the Operation string has to match the one given to Invoke and
// CancelInvoke.
TS_REGISTER(Beerbarrel, BrokenObject,
            [](TypeBuilder<Beerbarrel>& t)
            {
                t.Field("m_BrokenBodies", &Beerbarrel::m_BrokenBodies)
                    .Field("m_BarrelHead", &Beerbarrel::m_BarrelHead)
                    .Field("m_BarrelEffect", &Beerbarrel::m_BarrelEffect)
                    .Field("m_CircleCollider", &Beerbarrel::m_CircleCollider)
                    .Field("m_SpearBody", &Beerbarrel::m_SpearBody)
                    .Operation("OnSmokeEffectDisappear", &Beerbarrel::OnSmokeEffectDisappear);
            })

namespace
{
constexpr float PieceForce = 200.0f;
constexpr Vector2 HeadForce{0.0f, 1000.0f};
constexpr Vector2 SpearForce{-0.5f * 500.0f, 0.5f * 500.0f};
constexpr float SmokeSeconds = 2.0f;
// Index of the lid in the saved poses, and the bound of the save and restore loops, so no piece
// can overwrite the lid's entry.
constexpr size_t HeadSlot = 3;
} // namespace

void Beerbarrel::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node,
                                {StaticData::BallTag, StaticData::PuzzleObject, StaticData::Multiplemissile,
                                 StaticData::Homingmissile});
}

// Returns false within two units (4 is the squared distance) and while the horizontal distance
// holds or grows, true once it shrinks or when the barrel is inactive. Starting from 0, a check at
// 5 stores 5 and gives false, 6 stores 6 and gives false, and 5.5 gives true and leaves 6 stored.
bool Beerbarrel::OnCheckBallContract(Vector3 vPos)
{
    if (!GetNode()->ActiveInHierarchy())
    {
        return true;
    }
    const Vector3 self = GetNode()->Position();
    const Vector3 d{vPos.x - self.x, vPos.y - self.y, vPos.z - self.z};
    if (d.x * d.x + d.y * d.y + d.z * d.z < 4.0f)
    {
        return false;
    }
    const float dx = std::fabs(d.x);
    if (m_fPreBallDistance > dx)
    {
        return true;
    }
    m_fPreBallDistance = dx;
    return false;
}

void Beerbarrel::BrokeBeerbarrel()
{
    // Only the alpha goes to zero. Deactivating the node instead would run OnDisable and put the
    // barrel back together at once.
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    if (m_CircleCollider != nullptr)
    {
        m_CircleCollider->SetEnabled(false);
    }
    for (size_t i = 0; i < m_BrokenBodies.size(); ++i)
    {
        // An empty entry is skipped but keeps its index, so the other pieces keep their own
        // angles.
        if (Rigidbody2D* piece = m_BrokenBodies[i])
        {
            piece->GetNode()->SetActive(true);
            piece->AddForce(BrokenPieceTable::Direction(BrokenPieceTable::FivePieceAngles, i) * PieceForce);
        }
    }
    if (m_BarrelHead != nullptr)
    {
        // A static body ignores forces, so the lid has to turn dynamic before the push.
        m_BarrelHead->SetBodyType(BodyType::Dynamic);
        m_BarrelHead->WakeUp();
        m_BarrelHead->AddForce(HeadForce);
    }
    if (m_BarrelEffect != nullptr)
    {
        m_BarrelEffect->GetNode()->SetActive(true);
        m_BarrelEffect->SetTrigger("Effect");
    }
    // Set before the judgement is asked, so isBeerbarrelCombined already answers false if it is
    // consulted there.
    m_BrokenType = BrokenObjectType::BrokedObject;
    if (StageContext::ProcessData() != nullptr && StageContext::ProcessData()->lSuccessManager() != nullptr)
    {
        StageContext::ProcessData()->lSuccessManager()->OnJugementSuccess();
    }
    if (m_SpearBody != nullptr)
    {
        m_SpearBody->SetGravityScale(1.0f);
        m_SpearBody->AddForce(SpearForce);
    }
    Invoke("OnSmokeEffectDisappear", SmokeSeconds);
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}

void Beerbarrel::OnSmokeEffectDisappear()
{
    if (m_BarrelEffect != nullptr)
    {
        m_BarrelEffect->GetNode()->SetActive(false);
    }
}

void Beerbarrel::OnDisable()
{
    // The pool's first deactivation comes before any break: the authored layout is saved then.
    if (m_bInit)
    {
        // Has to precede OnReassemble, which would otherwise move the parts to poses that were
        // never saved.
        OnSavePieces();
        m_bInit = false;
    }
    OnReassemble();
}

void Beerbarrel::OnSavePieces()
{
    for (size_t i = 0; i < m_BrokenBodies.size() && i < HeadSlot; ++i)
    {
        if (m_BrokenBodies[i] != nullptr)
        {
            m_BrokenStonepiece[i] = m_BrokenBodies[i]->GetNode()->LocalPosition();
            m_vPieceRotation[i] = m_BrokenBodies[i]->GetNode()->LocalEulerAngles();
        }
    }
    if (m_BarrelHead != nullptr)
    {
        m_BrokenStonepiece[HeadSlot] = m_BarrelHead->GetNode()->LocalPosition();
        m_vPieceRotation[HeadSlot] = m_BarrelHead->GetNode()->LocalEulerAngles();
    }
    if (m_SpearBody != nullptr)
    {
        m_SpearPos = m_SpearBody->GetNode()->LocalPosition();
        m_vSpearRotation = m_SpearBody->GetNode()->LocalEulerAngles();
    }
}

void Beerbarrel::OnReassemble()
{
    // A smoke call left over from the last stage would cut a fresh break's smoke short.
    CancelInvoke("OnSmokeEffectDisappear");
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    for (size_t i = 0; i < m_BrokenBodies.size() && i < HeadSlot; ++i)
    {
        if (Rigidbody2D* piece = m_BrokenBodies[i])
        {
            piece->GetNode()->SetLocalPosition(m_BrokenStonepiece[i]);
            piece->GetNode()->SetLocalEulerAngles(m_vPieceRotation[i]);
            piece->GetNode()->SetActive(false);
            piece->Sleep();
        }
    }
    if (m_BarrelHead != nullptr)
    {
        m_BarrelHead->GetNode()->SetLocalPosition(m_BrokenStonepiece[HeadSlot]);
        m_BarrelHead->GetNode()->SetLocalEulerAngles(m_vPieceRotation[HeadSlot]);
        m_BarrelHead->SetBodyType(BodyType::Static);
        // Unlike the pieces, the lid is part of the whole barrel and stays active.
        m_BarrelHead->GetNode()->SetActive(true);
    }
    if (m_BarrelEffect != nullptr)
    {
        m_BarrelEffect->GetNode()->SetActive(false);
    }
    m_BrokenType = BrokenObjectType::CombinedObejct;
    if (m_CircleCollider != nullptr)
    {
        m_CircleCollider->SetEnabled(true);
    }
    // Zero makes the next stage's first distance check store a value instead of comparing with an
    // old flight.
    m_fPreBallDistance = 0.0f;
    if (m_SpearBody != nullptr)
    {
        m_SpearBody->SetGravityScale(0.0f);
        // Hanging in place needs no speed left over from the last flight as well.
        m_SpearBody->SetVelocity({0.0f, 0.0f});
        m_SpearBody->SetAngularVelocity(0.0f);
        m_SpearBody->GetNode()->SetLocalPosition(m_SpearPos);
        m_SpearBody->GetNode()->SetLocalEulerAngles(m_vSpearRotation);
    }
}
