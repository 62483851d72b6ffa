#include "ui/BallCountUI.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/UIImage.h"

TS_REGISTER(BallCountUI, UIManager,
            [](TypeBuilder<BallCountUI>& t) { t.Field("m_BallNumberImg", &BallCountUI::m_BallNumberImg); })

void BallCountUI::OnRenewBallCount(int iCount)
{
    const std::string sprite = std::string(SpritePath) + std::to_string(iCount);
    if (!Resources::HasSprite(sprite))
    {
        // Bonuses could push a count past the pictures we ship; the number still changes.
        Debug::LogWarning("BallCountUI: no picture " + sprite);
    }
    if (m_BallNumberImg != nullptr)
    {
        m_BallNumberImg->SetSprite(sprite);
    }
}
