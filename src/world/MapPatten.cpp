/*
 * Moves a strip left at m_fSpeed units per second until its routine is stopped by name. Start
 * measures the sprite's width first, because the jump behind the partner uses it as the distance.
 */
#include "world/MapPatten.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Storage.h"
#include "engine/Time.h"

#include <cstdlib>
#include <string>

TS_REGISTER(
    MapPatten, Behaviour,
    [](TypeBuilder<MapPatten>& t)
    { t.Field("m_fSpeed", &MapPatten::m_fSpeed).Field("m_OtherMapPatten", &MapPatten::m_OtherMapPatten); })

namespace
{
// Width in pixels of an SVG sprite (its root width attribute); 0 when it cannot be read.
float SpritePixelWidth(const std::string& sprite)
{
    auto path = Resources::FindSprite(sprite);
    if (!path)
    {
        return 0.0f;
    }
    auto text = Storage::ReadFile(*path);
    if (!text)
    {
        return 0.0f;
    }
    const size_t svg = text->find("<svg");
    const size_t at = svg == std::string::npos ? svg : text->find("width=\"", svg);
    // The 7 skips width=" up to the number, and strtof stops at the first character that does not
    // fit, so 1024px reads as 1024.
    return at == std::string::npos ? 0.0f : std::strtof(text->c_str() + at + 7, nullptr);
}
} // namespace

void MapPatten::Start()
{
    if (auto* renderer = GetNode()->GetComponent<SpriteRenderer>())
    {
        // At 0.01 units per pixel, a 1024-pixel sprite is 10.24 units wide.
        m_fSpriteWidth = SpritePixelWidth(renderer->Sprite()) * 0.01f;
    }
    StartRoutine(kPatternMoving, PatternMoving());
}

Routine MapPatten::PatternMoving()
{
    for (;;)
    {
        Node* node = GetNode();
        Vector3 p = node->Position();
        p.x -= Time::DeltaTime() * m_fSpeed;
        node->SetPosition(p);
        co_await NextFrame{};
    }
}

void MapPatten::OnTriggerEnter2D(Collider2D& other)
{
    Node* partner = m_OtherMapPatten.Get();
    if (other.GetNode()->CompareTag(StaticData::MapTag) && partner != nullptr)
    {
        // Measured from the partner, so overshoot at the trigger leaves no gap: partner at 2,
        // width 10.24, new x 12.24.
        GetNode()->SetPosition(partner->Position() + Vector3{m_fSpriteWidth, 0.0f, 0.0f});
    }
}
