/*
 * Runs the in-game buff shop: a list of buffs with owned counts, each button opening the shared
 * detail panel for its index. OnInitUI wires the buttons and names once. Each later showing stops
 * the launch input, renews the counts and rearranges the surrounding UI through OnAtiveUI, and
 * hiding puts that UI back. The first OnEnable and the first OnDisable belong to start-up and skip
 * this work. Hiding does not restart the launch input; OnExit does that, and the detail panel's
 * buttons do it for themselves.
 */
#include "ui/BuffItemShop.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/PlayerManager.h"
#include "ui/BuffDetail.h"
#include "ui/PlayerResourceTextUI.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"

TS_REGISTER(BuffItemShop, UIManager,
            [](TypeBuilder<BuffItemShop>& t)
            {
                t.Field("m_ItemBuyButton", &BuffItemShop::m_ItemBuyButton)
                    .Field("m_ShopItemCount", &BuffItemShop::m_ShopItemCount)
                    .Field("m_ItemCount", &BuffItemShop::m_ItemCount)
                    .Field("m_ExitButton", &BuffItemShop::m_ExitButton)
                    .Field("m_BuffDetail", &BuffItemShop::m_BuffDetail)
                    .Field("m_ItemNameText", &BuffItemShop::m_ItemNameText)
                    .Operation("OnExit", &BuffItemShop::OnExit);
            })

namespace
{
lPlayerInputManager* LaunchInput()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInputManager() : nullptr;
}
} // namespace

void BuffItemShop::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    // Has to come before the names are filled in below, because this call loads the catalogue rows
    // they are read from.
    if (m_BuffDetail != nullptr)
    {
        m_BuffDetail->OnInitBuffDetail();
    }
    // Click handlers take no argument, so each button gets its own method; position i in this
    // table must match button i.
    void (BuffItemShop::*open[])() = {&BuffItemShop::OnBuy0, &BuffItemShop::OnBuy1, &BuffItemShop::OnBuy2,
                                      &BuffItemShop::OnBuy3};
    // Stops at the shorter of the two lists, so surplus buttons get no handler and the table is
    // never read past its end.
    for (size_t i = 0; i < m_ItemBuyButton.size() && i < std::size(open); ++i)
    {
        if (UIButton* button = m_ItemBuyButton[i])
        {
            if (StageContext::UIRegistry() != nullptr)
            {
                StageContext::UIRegistry()->OnAddClickSound(button);
            }
            button->OnClick().Add(this, open[i]);
        }
    }
    if (m_ExitButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_ExitButton);
        }
        m_ExitButton->OnClick().Add(this, &BuffItemShop::OnExitPressed);
    }
    // The names under the buttons, in the device language.
    for (size_t i = 0; m_BuffDetail != nullptr && i < m_ItemNameText.size(); ++i)
    {
        // A catalogue with fewer rows than labels leaves the remaining labels untouched.
        if (m_ItemNameText[i] != nullptr && i < m_BuffDetail->Rows().size())
        {
            m_ItemNameText[i]->SetText(
                CSVReader::GetText(m_BuffDetail->Rows()[i], m_BuffDetail->strName).value_or(std::string()));
        }
    }
}

void BuffItemShop::OpenDetail(int index)
{
    if (m_BuffDetail != nullptr)
    {
        m_BuffDetail->OnResetBuffDetail(index);
    }
}

void BuffItemShop::OnExitPressed()
{
    // The exit button both hides the shop and restarts the launch input. OnExit alone does only
    // the second part, and it is also registered as an operation that can be called by name.
    Show(false);
    OnExit();
}

void BuffItemShop::OnExit()
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnStopPlayerInputKey();
        input->OnReStartInputKey();
    }
}

void BuffItemShop::RenewCounts()
{
    // May be null when there is no player; the counts taken from the inventory then read 0.
    lPlayerInventoryManager* inventory =
        StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInventoryManager() : nullptr;
    for (size_t i = 0; i < m_ShopItemCount.size(); ++i)
    {
        UIText* label = m_ShopItemCount[i];
        if (label == nullptr)
        {
            continue;
        }
        // The drawer's label for the same buff is reused where there is one, so shop and drawer
        // show the same number. A shorter drawer list gives null here and sends the lookup to the
        // inventory.
        const UIText* drawer = i < m_ItemCount.size() ? m_ItemCount[i].Get() : nullptr;
        // A buff built into the launcher reads "∞" in the drawer; here the player sees what they own.
        if (drawer == nullptr || drawer->Text() == m_strInfinite)
        {
            // The label's position is used as the buff type, so the labels must stand in
            // BuffItemType order.
            const int owned =
                inventory != nullptr ? inventory->OnBuffItemCount(static_cast<BuffItemType>(i)) : 0;
            label->SetText(std::to_string(owned));
        }
        else
        {
            label->SetText(drawer->Text());
        }
    }
}

void BuffItemShop::OnEnable()
{
    if (StageContext::UIActive() != nullptr)
    {
        StageContext::UIActive()->OnInitUIObjectList(GetNode());
    }
    if (m_BuffDetail != nullptr)
    {
        // The shop opens on its list, even if a detail panel was left open when it was last
        // hidden.
        m_BuffDetail->GetNode()->SetActive(false);
    }
    // The showing during start-up only registers.
    if (!m_bRegistered)
    {
        // Returning here keeps start-up from stopping the launch input and from hiding the pause
        // button and stage badge, with no player action to bring them back.
        m_bRegistered = true;
        return;
    }
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnStopPlayerInputKey();
    }
    // Counts are read on each real opening, so units bought or spent since the last one are
    // included.
    RenewCounts();
    OnAtiveUI(true);
}

void BuffItemShop::OnDisable()
{
    // The hiding during start-up only marks the shop ready.
    if (!m_bInit)
    {
        // Only hidings after this one restore the surrounding UI, because the start-up showing
        // never changed it.
        m_bInit = true;
        return;
    }
    OnAtiveUI(false);
}

void BuffItemShop::OnAtiveUI(bool bAtive)
{
    if (StageContext::UIRegistry() == nullptr)
    {
        return;
    }
    // The lookup returns the base type, so the cast also covers a different kind of element under
    // that name: the result is null and the step is skipped.
    if (auto* gold = dynamic_cast<PlayerResourceTextUI*>(
            StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, strPlayerJewelry)))
    {
        // The flag is inverted here and below: opening the shop passes false to all three
        // elements, closing it passes true. Each is looked up separately, so one that is missing
        // does not hold back the others.
        gold->OnResourceParentChange(!bAtive);
    }
    if (UIManager* pause =
            StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, strPauseButton))
    {
        pause->Show(!bAtive);
    }
    // The gold counter comes down where the stage badge stands.
    if (UIManager* badge =
            StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, strStageBadge))
    {
        badge->Show(!bAtive);
    }
}
