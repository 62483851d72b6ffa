#pragma once
// One scrolling strip of the menu background. Two strips leapfrog: when one touches the band's end
// (a body tagged "Map") it jumps behind its partner, so the band never ends.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string_view>

class MapPatten : public Behaviour
{
    TS_BEHAVIOUR(MapPatten)
  public:
    static constexpr std::string_view kPatternMoving = "PatternMoving";

    Routine PatternMoving();
    float SpriteWidth() const { return m_fSpriteWidth; }

    float m_fSpeed = 2.56f;
    float m_fSpriteWidth = 0.0f;
    Handle<Node> m_OtherMapPatten; // the partner strip

  protected:
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};
