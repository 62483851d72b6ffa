/*
 * Reuses a fixed ring of puffs: each due physics step moves the next one to the missile and tints
 * the laid ones by age. Disabling the missile hides them all and restarts the ring.
 */
#include "buffs/MissileTrail.h"

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

TS_REGISTER(MissileTrail, Behaviour,
            [](TypeBuilder<MissileTrail>& t)
            {
                t.Field("m_Puffs", &MissileTrail::m_Puffs)
                    .Field("m_iEverySteps", &MissileTrail::m_iEverySteps)
                    .Field("m_fAlpha", &MissileTrail::m_fAlpha);
            })

void MissileTrail::Awake()
{
    m_Renderers.clear();
    m_Renderers.reserve(m_Puffs.size());
    for (Node* puff : m_Puffs)
    {
        // Null entries are kept so that both lists share one index; m_Puffs must not change size
        // after this.
        m_Renderers.push_back(puff != nullptr ? puff->GetComponent<SpriteRenderer>() : nullptr);
    }
    OnClearTrail();
}

void MissileTrail::FixedUpdate()
{
    if (m_Puffs.empty() || ++m_iStep < m_iEverySteps)
    {
        return;
    }
    m_iStep = 0;
    const int count = static_cast<int>(m_Puffs.size());
    if (Node* puff = m_Puffs[static_cast<size_t>(m_iNext)])
    {
        puff->SetPosition(GetNode()->Position());
        puff->SetActive(true);
    }
    m_iNext = (m_iNext + 1) % count;
    m_iLaid = m_iLaid < count ? m_iLaid + 1 : count;
    // Newest at full strength, fading back to the oldest.
    for (int age = 0; age < m_iLaid; ++age)
    {
        // Adding count keeps the index from going negative: with 4 puffs and m_iNext at 1, age 0
        // gives 0 and age 1 gives 3.
        const int i = (m_iNext - 1 - age + count) % count;
        if (SpriteRenderer* r = m_Renderers[static_cast<size_t>(i)])
        {
            // With m_fAlpha 0.8 and 4 puffs, the ages get 0.8, 0.6, 0.4 and 0.2.
            const float a = m_fAlpha * (1.0f - static_cast<float>(age) / static_cast<float>(count));
            r->SetColor({1.0f, 1.0f, 1.0f, a});
        }
    }
}

void MissileTrail::OnClearTrail()
{
    for (Node* puff : m_Puffs)
    {
        if (puff != nullptr)
        {
            puff->SetActive(false);
        }
    }
    m_iNext = 0;
    m_iLaid = 0;
    m_iStep = 0;
}

void MissileTrail::OnDisable()
{
    OnClearTrail();
}
