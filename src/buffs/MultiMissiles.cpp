/*
 * Looks up the copy's body and sprite once in Awake, and puts back white, full opacity and unit
 * scale on each disable, so that changes from one flight do not carry into the next.
 */
#include "buffs/MultiMissiles.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"

TS_REGISTER(MultiMissiles, DynamicObject, [](TypeBuilder<MultiMissiles>&) {})

void MultiMissiles::Awake()
{
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    m_Renderer = GetNode()->GetComponent<SpriteRenderer>();
}

void MultiMissiles::OnInitObject()
{
    DynamicObject::OnInitObject();
}

void MultiMissiles::OnDisable()
{
    // A flower or a thorn may have faded or shrunk it.
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    GetNode()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
