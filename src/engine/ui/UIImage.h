#pragma once
// A UI image: a sprite (or a plain colour when none) stretched over the node's rectangle.
// Filled images show part of themselves: horizontally from the left or vertically from the bottom.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>
#include <string_view>

class UIImage : public Behaviour
{
    TS_BEHAVIOUR(UIImage)
    TS_ENGINE_SLOT(UIImage)
  public:
    enum class FillMethod : int
    {
        Horizontal = 0,
        Vertical = 1,
    };

    const std::string& Sprite() const { return m_strSprite; }
    // Into the text it has: icons set again and again do not allocate.
    void SetSprite(std::string_view sprite)
    {
        if (m_strSprite != sprite)
        {
            m_strSprite.assign(sprite);
        }
    }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float FillAmount() const { return m_fFillAmount; }
    void SetFillAmount(float amount) { m_fFillAmount = Mathf::Clamp01(amount); }

    std::string m_strSprite;
    Color m_Color;
    bool m_bFilled = false;
    FillMethod m_eFillMethod = FillMethod::Horizontal;
    float m_fFillAmount = 1.0f;
    bool m_bPreserveAspect = false;
    bool m_bRaycastTarget = true;
};
