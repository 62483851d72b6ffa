#include "ui/AngleArrowUI.h"

#include "engine/Node.h"
#include "ui/UIFindManager.h"

TS_REGISTER(AngleArrowUI, BallUIManager, [](TypeBuilder<AngleArrowUI>& t) {
    t.Field("m_ArrowTransform", &AngleArrowUI::m_ArrowTransform).Field("m_BallPowerUI", &AngleArrowUI::m_BallPowerUI);
})

void AngleArrowUI::OnInitUI()
{
    m_strUIName = "AngleArrow";
    m_UIType = UIType::BallUIType;
}

void AngleArrowUI::OnEnable()
{
    if (m_ArrowTransform != nullptr)
    {
        m_ArrowTransform->SetActive(true);
    }
}

void AngleArrowUI::OnDisable()
{
    if (m_ArrowTransform != nullptr)
    {
        m_ArrowTransform->SetActive(false);
    }
}

void AngleArrowUI::OnChangeAngle(float fAngle)
{
    m_Angle = {0, 0, fAngle};
    if (m_ArrowTransform != nullptr)
    {
        m_ArrowTransform->SetEulerAngles(m_Angle);
    }
    if (UIFindManager::instance != nullptr)
    {
        if (UIManager* power = UIFindManager::instance->OnFindUIObject(UIType::BallUIType, m_BallPowerUI))
        {
            power->GetNode()->SetEulerAngles(m_Angle);
        }
    }
}

Vector2 AngleArrowUI::TipWorldPosition() const
{
    if (m_ArrowTransform != nullptr && m_ArrowTransform->ChildCount() > 0)
    {
        return m_ArrowTransform->Child(0)->Position().XY();
    }
    return WorldPosition();
}
