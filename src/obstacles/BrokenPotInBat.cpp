/*
 * Hides a bat inside a breakable pot and frees it on shattering. OnInitObject puts the bat back at
 * its parent's origin and switches it off; OnShattered switches it on and hands it the path stored
 * by OnSetHasMummyBat, so the path has to arrive before the pot breaks.
 */
#include "obstacles/BrokenPotInBat.h"

#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "obstacles/MummyBat.h"

TS_REGISTER(BrokenPotInBat, BreakableStone,
            [](TypeBuilder<BrokenPotInBat>& t)
            {
                t.Field("m_CircleCollider", &BrokenPotInBat::m_CircleCollider)
                    .Field("m_HasMummyBat", &BrokenPotInBat::m_HasMummyBat)
                    .Field("m_InitColor", &BrokenPotInBat::m_InitColor);
            })

void BrokenPotInBat::OnInitObject()
{
    if (m_HasMummyBat != nullptr)
    {
        m_HasMummyBat->GetNode()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        m_HasMummyBat->GetNode()->SetActive(false);
    }
    BreakableStone::OnInitObject();
}

void BrokenPotInBat::OnSetColliders(bool enabled)
{
    if (m_CircleCollider != nullptr)
    {
        m_CircleCollider->SetEnabled(enabled);
    }
}

Color BrokenPotInBat::ShatteredColor() const
{
    // Just the alpha changes, so the pot keeps its current tint; without a renderer the initial
    // colour stands in.
    Color color = m_Renderer != nullptr ? m_Renderer->GetColor() : m_InitColor;
    color.a = 0.0f;
    return color;
}

void BrokenPotInBat::OnShattered()
{
    if (m_HasMummyBat != nullptr)
    {
        Node* bat = m_HasMummyBat->GetNode();
        bat->SetActive(true);
        // These are world angles, so the bat comes out upright even from a tilted pot.
        bat->SetEulerAngles({0.0f, 0.0f, 0.0f});
        // A pot whose entry gave no path lets the bat out where it sat.
        if (!m_vBatMovingList.empty())
        {
            m_HasMummyBat->OnSetPoints(m_vBatMovingList);
        }
    }
    OnPlaySound(1);
}
