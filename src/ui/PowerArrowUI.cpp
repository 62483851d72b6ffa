/*
 * Treats the fill of one image as the power value. Setting it also chooses the normal or the full
 * picture, and ending the drag hands the fill back and empties the bar. Without an image it reads
 * 0 and writes do nothing.
 */
#include "ui/PowerArrowUI.h"

#include "engine/Node.h"
#include "engine/ui/UIImage.h"

TS_REGISTER(PowerArrowUI, BallUIManager,
            [](TypeBuilder<PowerArrowUI>& t) { t.Field("m_ForceImg", &PowerArrowUI::m_ForceImg); })

void PowerArrowUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::BallUIType;
    if (m_UIImg == nullptr)
    {
        m_UIImg = GetNode()->GetComponent<UIImage>();
    }
}

float PowerArrowUI::fBarStrenght() const
{
    return m_UIImg != nullptr ? m_UIImg->FillAmount() : 0.0f;
}

void PowerArrowUI::SetfBarStrenght(float v)
{
    if (m_UIImg == nullptr)
    {
        return;
    }
    m_UIImg->SetFillAmount(v);
    // Reads the fill back after the image has clamped it, so 1.3 shows picture 1 and 0.99 picture
    // 0.
    ShowSprite(m_UIImg->FillAmount() >= 1.0f ? 1 : 0);
}

float PowerArrowUI::OnEndPowerStrength()
{
    // Taken before the reset below, or the caller would get 0.
    const float fill = fBarStrenght();
    if (m_UIImg != nullptr)
    {
        m_UIImg->SetFillAmount(0.0f);
    }
    return fill;
}

void PowerArrowUI::OnDisable()
{
    if (m_UIImg != nullptr)
    {
        m_UIImg->SetFillAmount(0.0f);
        ShowSprite(0);
    }
}

void PowerArrowUI::ShowSprite(size_t idx)
{
    if (idx < m_ForceImg.size())
    {
        m_UIImg->SetSprite(m_ForceImg[idx]);
    }
}
