/*
 * Makes one tab of the item shop work: a click shows this tab's kind of item in the panel, swaps
 * the pictures of this tab and the tabs it knows, and changes the shop's background.
 */
#include "ui/TabButton.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "ui/ItemPanel.h"
#include "ui/ItemShopWindow.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(TabButton, UIManager,
            [](TypeBuilder<TabButton>& t)
            {
                t.Field("m_TabSprite", &TabButton::m_TabSprite)
                    .Field("m_ShopType", &TabButton::m_ShopType)
                    .Field("m_ItemPanel", &TabButton::m_ItemPanel)
                    .Field("m_OtherTab", &TabButton::m_OtherTab)
                    .Field("m_ItemShopWindow", &TabButton::m_ItemShopWindow)
                    .Operation("OnBallItemClick", &TabButton::OnBallItemClick);
            })

void TabButton::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    m_Button = GetNode()->GetComponent<UIButton>();
    m_TabImg = GetNode()->GetComponent<UIImage>();
    if (m_Button != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_Button);
        }
        m_Button->OnClick().Add(this, &TabButton::OnBallItemClick);
    }
}

void TabButton::OnBallItemClick()
{
    if (m_ItemPanel != nullptr)
    {
        m_ItemPanel->OnSelectItem(m_ShopType);
    }
    // Sprite 0 is the picture of the chosen tab and sprite 1 that of the others, so m_TabSprite
    // has to keep this order.
    OnChangeTabImg(0);
    for (TabButton* other : m_OtherTab)
    {
        // The list may contain this tab too; without the check, it would be switched back to the
        // picture of an unchosen one.
        if (other != nullptr && other != this)
        {
            other->OnChangeTabImg(1);
        }
    }
    if (m_ItemShopWindow != nullptr)
    {
        m_ItemShopWindow->OnChangeBackGroundImg(static_cast<int>(m_ShopType));
    }
}

void TabButton::OnChangeTabImg(int Idx)
{
    // An index without a sprite leaves the current picture in place, so a tab with one sprite
    // ignores index 1.
    if (m_TabImg != nullptr && Idx >= 0 && Idx < static_cast<int>(m_TabSprite.size()))
    {
        m_TabImg->SetSprite(m_TabSprite[static_cast<size_t>(Idx)]);
    }
}
