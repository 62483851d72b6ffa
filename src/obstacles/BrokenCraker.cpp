/*
 * Breaks the craker on the first touch of a ball or missile and rebuilds it on deactivation.
 * OnCollisionEnter2D tests the tags itself, OnBrokeCraker swaps the whole sprite for thrown
 * pieces, and OnDisable saves the layout on its first run and restores it on every run.
 * m_CrakerType lets one break through until the next rebuild.
 */
#include "obstacles/BrokenCraker.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "obstacles/BrokenPieceTable.h"
#include "obstacles/BrokenPieces.h"

TS_REGISTER(
    BrokenCraker, StaticObject,
    [](TypeBuilder<BrokenCraker>& t)
    { t.Field("m_BrokenBodies", &BrokenCraker::m_BrokenBodies).Field("fForce", &BrokenCraker::fForce); })

void BrokenCraker::OnInitObject()
{
    GetNode()->SetActive(true);
    StaticObject::OnInitObject();
}

void BrokenCraker::OnCollisionEnter2D(const Collision2D& collision)
{
    if (m_CrakerType == CrakerType::BrokedCraker || collision.node == nullptr ||
        !(collision.node->CompareTag(StaticData::BallTag) ||
          collision.node->CompareTag(StaticData::Multiplemissile)))
    {
        return;
    }
    OnBrokeCraker();
}

void BrokenCraker::OnBrokeCraker()
{
    if (m_BoxCollider != nullptr)
    {
        m_BoxCollider->SetEnabled(false);
    }
    // Hidden by alpha, since deactivating the node would run OnDisable and restore the craker.
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    BrokenPieces::OnThrow(m_BrokenBodies, BrokenPieceTable::FivePieceAngles, fForce);
    m_CrakerType = CrakerType::BrokedCraker;
}

void BrokenCraker::OnDisable()
{
    // The pool's first deactivation comes before any break: the authored layout is saved then.
    if (m_Init)
    {
        // Looked up here, ahead of any break; OnBrokeCraker and the re-enabling below skip a
        // craker without a box.
        m_BoxCollider = GetNode()->GetComponent<BoxCollider2D>();
        // Local poses, so one save serves wherever the craker is placed.
        BrokenPieces::OnSave(m_BrokenBodies, m_BrokenCrakerpiece, m_vPieceRotation, false);
        m_Init = false;
    }
    m_CrakerType = CrakerType::CombinedCraker;
    BrokenPieces::OnRestore(m_BrokenBodies, m_BrokenCrakerpiece, m_vPieceRotation, false);
    if (m_BoxCollider != nullptr)
    {
        m_BoxCollider->SetEnabled(true);
    }
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}
