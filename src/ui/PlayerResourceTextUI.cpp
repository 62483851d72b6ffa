#include "ui/PlayerResourceTextUI.h"

#include "engine/Node.h"
#include "engine/ui/UIText.h"

#include <optional>

TS_REGISTER(PlayerResourceTextUI, UIManager,
            [](TypeBuilder<PlayerResourceTextUI>& t)
            {
                t.Field("m_PlayerResrouce", &PlayerResourceTextUI::m_PlayerResrouce)
                    .Field("m_ThemaUICanvas", &PlayerResourceTextUI::m_ThemaUICanvas)
                    .Field("m_InGameCanvas", &PlayerResourceTextUI::m_InGameCanvas)
                    .Operation("OnRenewText", &PlayerResourceTextUI::OnRenewText);
            })

namespace
{
// GOLD HOOK: the gold holder (PlayerResource: PlayerGold and its ChangeDelegate) joins the player
// facade with the launch cycle. Until then there is no gold to show and the label keeps its text.
std::optional<int> PlayerGold()
{
    return std::nullopt;
}
} // namespace

void PlayerResourceTextUI::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    // GOLD HOOK: add OnRenewText to the gold holder's ChangeDelegate here.
    OnRenewText();
    OnResourceParentChange(true);
}

void PlayerResourceTextUI::OnRenewText()
{
    if (const std::optional<int> gold = PlayerGold(); gold && m_PlayerResrouce != nullptr)
    {
        m_PlayerResrouce->SetText(std::to_string(*gold));
    }
}

void PlayerResourceTextUI::OnResourceParentChange(bool bisThemaUI)
{
    // The engine has no sibling order to set: the node goes last under its new parent.
    if (bisThemaUI)
    {
        if (m_ThemaUICanvas != nullptr)
        {
            GetNode()->SetParent(m_ThemaUICanvas, false);
        }
    }
    else
    {
        Show(true);
        if (m_InGameCanvas != nullptr)
        {
            GetNode()->SetParent(m_InGameCanvas, false);
        }
    }
    OnAdjustPositionbyResolutionRatio();
    GetNode()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
