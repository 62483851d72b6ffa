/*
 * Fits the breakable stone to a node with several capsule colliders, gathered in Awake and
 * switched together, and adds a puzzle ball's own reaction after the base has handled the touch.
 */
#include "obstacles/BrokenStone.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "launch/PuzzleBallObject.h"

TS_REGISTER(BrokenStone, BreakableStone, [](TypeBuilder<BrokenStone>&) {})

void BrokenStone::Awake()
{
    m_CapsuleColliders = GetNode()->GetComponents<CapsuleCollider2D>();
}

void BrokenStone::OnObjectCollsion(DynamicObject* BallObject)
{
    BreakableStone::OnObjectCollsion(BallObject);
    // Type and tag must both match; a PuzzleBallObject under another tag gets the base handling
    // alone.
    if (auto* puzzle = dynamic_cast<PuzzleBallObject*>(BallObject);
        puzzle != nullptr && puzzle->GetNode()->CompareTag(StaticData::PuzzleObject))
    {
        puzzle->OnCollsionBrokenStone();
    }
}

void BrokenStone::OnSetColliders(bool enabled)
{
    for (CapsuleCollider2D* collider : m_CapsuleColliders)
    {
        collider->SetEnabled(enabled);
    }
}
