#pragma once
// What a node shows: a sprite by resource name, a tint, flips, its place in the drawing order and,
// for filled images, how much of it is drawn. Nothing is drawn here; the window side reads these.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>
#include <string_view>

class SpriteRenderer : public Behaviour
{
    TS_BEHAVIOUR(SpriteRenderer)
    TS_ENGINE_SLOT(SpriteRenderer)
  public:
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    // Same, into the text it has (animation tracks set a sprite every frame: no copy, no allocation).
    void AssignSprite(std::string_view sprite)
    {
        if (m_sprite != sprite)
        {
            m_sprite.assign(sprite);
        }
    }
    const Color& GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    const std::string& SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string layer) { m_sortingLayer = std::move(layer); }
    int Order() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    float FillAmount() const { return m_fillAmount; }
    // Kept in 0..1 so a bar driven past its ends simply shows empty or full.
    void SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

  private:
    std::string m_sprite;
    Color m_color;
    bool m_flipX = false;
    bool m_flipY = false;
    std::string m_sortingLayer = "Default";
    int m_order = 0;
    float m_fillAmount = 1.0f;
};
