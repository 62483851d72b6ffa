/*
 * Connects the skin shop to the gold counter, the theme map's shop button and the save file.
 * OnInitUI hooks the exit button and the gold delegate and leaves the window shown; LateUpdate
 * then hides it once and keeps trying HookShopButton until that button is found. From then on the
 * button toggles the window: OnEnable writes the current gold, and OnDisable writes the save.
 * OnDestroy takes the gold hook off again.
 */
#include "ui/ItemShopWindow.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"
#include "world/lPlayerResource.h"

TS_REGISTER(ItemShopWindow, UIWindowManager,
            [](TypeBuilder<ItemShopWindow>& t)
            {
                t.Field("m_BackGroundSprites", &ItemShopWindow::m_BackGroundSprites)
                    .Field("m_ExitButton", &ItemShopWindow::m_ExitButton)
                    .Field("m_GoldText", &ItemShopWindow::m_GoldText)
                    .Field("m_ShopButton", &ItemShopWindow::m_ShopButton)
                    .Operation("OnClickItemShopButton", &ItemShopWindow::OnClickItemShopButton);
            })

namespace
{
lPlayerResource* Gold()
{
    // Null without a player, so callers test the result before they use it.
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerResource() : nullptr;
}
} // namespace

void ItemShopWindow::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    m_BackGroundImg = GetNode()->GetComponent<UIImage>();
    if (m_ExitButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_ExitButton);
        }
        m_ExitButton->OnClick().Add(this, &ItemShopWindow::OnExit);
    }
    if (lPlayerResource* gold = Gold())
    {
        gold->ChangeDelegate().Add(this, &ItemShopWindow::OnGoldRenew);
        // Remembers that the hook was really added, since the player's resource may be absent at
        // start; OnDestroy removes it only then.
        m_bGoldHooked = true;
    }
    // The tabs and slots below start in this same frame; hiding now would leave them unstarted.
    m_bHideAfterStart = true;
}

void ItemShopWindow::HookShopButton()
{
    // Runs from LateUpdate, so it must stop after one success: a second hook would make one click
    // show the shop and hide it again.
    if (m_bShopButtonHooked || StageContext::UIRegistry() == nullptr)
    {
        return;
    }
    UIManager* map = StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, "ThemaButton");
    Node* found = map != nullptr ? map->GetNode()->FindDeep(m_ShopButton) : nullptr;
    if (auto* button = found != nullptr ? found->GetComponent<UIButton>() : nullptr)
    {
        StageContext::UIRegistry()->OnAddClickSound(button);
        button->OnClick().Add(this, &ItemShopWindow::OnClickItemShopButton);
        // Set only once the button is found; a miss leaves it false and the next frame tries
        // again.
        m_bShopButtonHooked = true;
    }
}

void ItemShopWindow::LateUpdate()
{
    HookShopButton(); // the theme map registers in the same first frame
    if (m_bHideAfterStart)
    {
        // Cleared so that this hiding happens once; left set, it would shut the shop again right
        // after the player opens it.
        m_bHideAfterStart = false;
        Show(false);
    }
}

void ItemShopWindow::OnDestroy()
{
    if (lPlayerResource* gold = Gold(); gold != nullptr && m_bGoldHooked)
    {
        gold->ChangeDelegate().Remove(this, &ItemShopWindow::OnGoldRenew);
    }
}

void ItemShopWindow::OnEnable()
{
    // Shown at creation only so that its parts start: that is no opening, and must not shut the
    // other window that is starting too.
    if (HasStarted())
    {
        UIWindowManager::OnEnable();
    }
    // The delegate hook alone would leave the label as authored until the gold next changes.
    OnGoldRenew();
}

void ItemShopWindow::OnDisable()
{
    // Every closing saves: a selection made in the shop is kept even if the game is then killed.
    if (HasStarted() && !m_bHideAfterStart && StageContext::Player() != nullptr &&
        StageContext::Player()->lPlayerLoadManager() != nullptr)
    {
        StageContext::Player()->lPlayerLoadManager()->OnFileSave();
    }
}

void ItemShopWindow::OnExit()
{
    Show(false);
}

void ItemShopWindow::OnClickItemShopButton()
{
    Show(!IsShown());
}

void ItemShopWindow::OnChangeBackGroundImg(int idx)
{
    // An index without a sprite keeps the present background: with three sprites, 0 to 2 are
    // taken, -1 and 3 ignored.
    if (m_BackGroundImg != nullptr && idx >= 0 && idx < static_cast<int>(m_BackGroundSprites.size()))
    {
        m_BackGroundImg->SetSprite(m_BackGroundSprites[static_cast<size_t>(idx)]);
    }
}

void ItemShopWindow::OnGoldRenew()
{
    if (m_GoldText != nullptr && Gold() != nullptr)
    {
        m_GoldText->SetText(std::to_string(Gold()->PlayerGold()));
    }
}
