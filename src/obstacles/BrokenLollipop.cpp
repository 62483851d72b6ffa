/*
 * Registers the lollipop as a breakable stone and makes OnSetColliders switch its one circle
 * collider, if it has one.
 */
#include "obstacles/BrokenLollipop.h"

#include "engine/Collider2D.h"

TS_REGISTER(BrokenLollipop, BreakableStone,
            [](TypeBuilder<BrokenLollipop>& t)
            { t.Field("m_CircleCollider", &BrokenLollipop::m_CircleCollider); })

void BrokenLollipop::OnSetColliders(bool enabled)
{
    if (m_CircleCollider != nullptr)
    {
        m_CircleCollider->SetEnabled(enabled);
    }
}
