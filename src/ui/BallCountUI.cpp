/*
 * Shows the count of waiting balls as a picture chosen by number, and the selected ball as an icon
 * beside it. Each count update also refreshes the icon, which reads the selection from the
 * player's inventory and remembers the last ball, so an unchanged selection costs no sprite
 * lookup.
 */
#include "ui/BallCountUI.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/UIImage.h"
#include "world/StageContext.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerManager.h"

TS_REGISTER(BallCountUI, UIManager,
            [](TypeBuilder<BallCountUI>& t)
            {
                t.Field("m_BallNumberImg", &BallCountUI::m_BallNumberImg)
                    .Field("m_BallIconImg", &BallCountUI::m_BallIconImg);
            })

void BallCountUI::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    m_strBallIcon.reserve(48); // the longest ball name fits: renewing the icon never allocates
}

void BallCountUI::OnRenewBallIcon()
{
    lPlayerManager* player = StageContext::Player();
    lPlayerInventoryManager* inventory = player != nullptr ? player->lPlayerInventoryManager() : nullptr;
    if (m_BallIconImg == nullptr || inventory == nullptr)
    {
        return;
    }
    const BallType ball = inventory->SelectBallType();
    // The flag is needed because m_IconBall starts as NormalBall: without it a first selection of
    // NormalBall would look already shown and the icon would never be set.
    if (m_bIconSet && ball == m_IconBall)
    {
        return;
    }
    // Remembered before the picture is looked up, so a ball without one leaves the old icon and is
    // not tried again until the selection changes.
    m_bIconSet = true;
    m_IconBall = ball;
    m_strBallIcon.assign("Sprites/Ball/").append(ToName(ball));
    if (Resources::HasSprite(m_strBallIcon))
    {
        m_BallIconImg->SetSprite(m_strBallIcon);
    }
}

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
    OnRenewBallIcon();
}
