/*
 * Shows the player's gold and moves the counter between the menu canvas and the in-game canvas.
 * The text is written once at start and then on each change reported by the gold's delegate, while
 * OnResourceParentChange does the moving and lays the label out again.
 */
#include "ui/PlayerResourceTextUI.h"

#include "engine/Node.h"
#include "engine/ui/UIText.h"
#include "game/PlayerManager.h"
#include "world/StageContext.h"
#include "world/lPlayerResource.h"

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
lPlayerResource* Gold()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerResource() : nullptr;
}
} // namespace

void PlayerResourceTextUI::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    if (lPlayerResource* gold = Gold())
    {
        gold->ChangeDelegate().Add(this, &PlayerResourceTextUI::OnRenewText);
    }
    // The delegate reports only later changes, so the starting amount is written here.
    OnRenewText();
    OnResourceParentChange(true);
}

void PlayerResourceTextUI::OnRenewText()
{
    lPlayerResource* gold = Gold();
    if (gold != nullptr && m_PlayerResrouce != nullptr)
    {
        m_PlayerResrouce->SetText(std::to_string(gold->PlayerGold()));
    }
}

void PlayerResourceTextUI::OnResourceParentChange(bool bisThemaUI)
{
    // The engine has no sibling order to set: the node goes last under its new parent.
    if (bisThemaUI)
    {
        if (Node* canvas = m_ThemaUICanvas.Get())
        {
            GetNode()->SetParent(canvas, false);
        }
    }
    else
    {
        // The counter may be hidden along with the menu, so the in-game side shows it; going back
        // to the menu leaves its visibility as it is.
        Show(true);
        if (Node* canvas = m_InGameCanvas.Get())
        {
            GetNode()->SetParent(canvas, false);
        }
    }
    // Position and scale are set after the move, since both depend on the new parent.
    OnAdjustPositionbyResolutionRatio();
    GetNode()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
