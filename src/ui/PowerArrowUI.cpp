#include "ui/PowerArrowUI.h"

#include "engine/SpriteRenderer.h"

TS_REGISTER(PowerArrowUI, BallUIManager, [](TypeBuilder<PowerArrowUI>& t) {
    t.Field("m_fFill", &PowerArrowUI::m_fFill).Field("m_ForceImg", &PowerArrowUI::m_ForceImg);
})

void PowerArrowUI::OnInitUI()
{
    m_strUIName = "PowerArrow";
    m_UIType = UIType::BallUIType;
}

void PowerArrowUI::SetfBarStrenght(float value)
{
    m_fFill = Mathf::Clamp01(value);
    Refresh();
}

float PowerArrowUI::OnEndPowerStrength()
{
    const float fill = m_fFill;
    m_fFill = 0.0f;
    Refresh();
    return fill;
}

void PowerArrowUI::OnDisable()
{
    m_fFill = 0.0f;
    Refresh();
}

void PowerArrowUI::Refresh()
{
    if (m_UIImg == nullptr)
    {
        return;
    }
    m_UIImg->SetFillAmount(m_fFill);
    if (m_ForceImg.size() >= 2)
    {
        m_UIImg->SetSprite(m_fFill >= 1.0f ? m_ForceImg[1] : m_ForceImg[0]);
    }
}
