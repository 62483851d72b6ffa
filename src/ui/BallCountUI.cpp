#include "ui/BallCountUI.h"

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIImage.h"

TS_REGISTER(BallCountUI, UIManager, [](TypeBuilder<BallCountUI>& t) { t.Field("m_BallNumberImg", &BallCountUI::m_BallNumberImg); })

void BallCountUI::OnInitUI()
{
    m_strUIName = GetNode()->Name();
    m_UIType = UIType::InGameWindowUIType;
}

void BallCountUI::OnRenewBallCount(int iCount)
{
    m_strShown = SpritePath + std::to_string(iCount);
    if (m_BallNumberImg != nullptr)
    {
        m_BallNumberImg->SetSprite(m_strShown);
    }
}
