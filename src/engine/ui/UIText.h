#pragma once
// A UI text label over the node's rectangle; sizes are in canvas units.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

class UIText : public Behaviour
{
    TS_BEHAVIOUR(UIText)
    TS_ENGINE_SLOT(UIText)
  public:
    enum class Align : int
    {
        Left = 0,
        Center = 1,
        Right = 2,
    };

    const std::string& Text() const { return m_strText; }
    void SetText(std::string text) { m_strText = std::move(text); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }

    std::string m_strText;
    float m_fFontSize = 48.0f;
    Color m_Color{0.15f, 0.1f, 0.05f, 1.0f};
    Align m_eAlign = Align::Center;
    bool m_bBold = false;
    bool m_bWrap = true;
    bool m_bRaycastTarget = false;
    // A darker copy drawn behind, offset by this many canvas units (0: none), for text over art.
    float m_fShadow = 0.0f;
};
