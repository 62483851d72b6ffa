/*
 * Runs the drawer of buff items: it slides in and out, spends the item whose button is pressed and
 * shows the counts. OnInitUI connects the buttons, the inventory's count event and the end of the
 * stage. A press reaches OnSpendItem, which checks the rules and then asks the inventory, with the
 * shop as the way out when there is nothing to spend. The slide is steered by shared fields:
 * m_bInventoryAtive holds the side last asked for, iMutiCount the direction, and
 * m_bEnalbeAtiveRoutine is false while InventoryMoveing is under way. The pointer handlers stop
 * and restart the launch input around the window.
 */
#include "ui/UseItemWindow.h"

#include "data/YieldInstructionCache.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/GameProcess.h"
#include "game/SuccessManager.h"
#include "ui/UIFindManager.h"
#include "world/BuffItemInterface.h"
#include "world/CannonInterface.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerManager.h"

#include <algorithm>

TS_REGISTER(UseItemWindow, UIManager,
            [](TypeBuilder<UseItemWindow>& t)
            {
                t.Field("m_ItemSpendButton", &UseItemWindow::m_ItemSpendButton)
                    .Field("m_BuffItemCountText", &UseItemWindow::m_BuffItemCountText)
                    .Field("m_GotoShopButton", &UseItemWindow::m_GotoShopButton)
                    .Field("m_ShopObject", &UseItemWindow::m_ShopObject)
                    .Field("m_OpenInventoryButton", &UseItemWindow::m_OpenInventoryButton)
                    .Field("m_InventoryTransform", &UseItemWindow::m_InventoryTransform)
                    .Field("m_ItemActiveIcon", &UseItemWindow::m_ItemActiveIcon)
                    .Operation("OnItemInventoryAtive", &UseItemWindow::OnItemInventoryAtive)
                    .Operation("OnCloseInventory", &UseItemWindow::OnCloseInventory);
            })

namespace
{
// The kind of each spend button by its place in m_ItemSpendButton, so the authored order of the
// buttons has to match this one.
constexpr BuffItemType kKinds[] = {BuffItemType::Orbit_trajectory, BuffItemType::Protractor,
                                   BuffItemType::Multiplemissiles, BuffItemType::HomingMissile};

lPlayerInventoryManager* Inventory()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInventoryManager() : nullptr;
}

lPlayerInputManager* LaunchInput()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInputManager() : nullptr;
}
} // namespace

void UseItemWindow::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    if (lPlayerInventoryManager* inventory = Inventory())
    {
        // Replaces any earlier one: the drawer is the one place that shows the counts.
        inventory->TextRenew().Clear();
        inventory->TextRenew().Add(this, &UseItemWindow::OnTextRenew);
    }
    // Ends at the shorter of the two lists: with three buttons the homing missile gets none. An
    // empty slot is skipped without shifting the kinds of those after it.
    for (size_t i = 0; i < m_ItemSpendButton.size() && i < std::size(kKinds); ++i)
    {
        UIButton* button = m_ItemSpendButton[i];
        if (button == nullptr)
        {
            continue;
        }
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
        switch (kKinds[i])
        {
        case BuffItemType::Orbit_trajectory:
            button->OnClick().Add(this, &UseItemWindow::OnSpendTrail);
            break;
        case BuffItemType::Protractor:
            button->OnClick().Add(this, &UseItemWindow::OnSpendProtractor);
            break;
        case BuffItemType::Multiplemissiles:
            button->OnClick().Add(this, &UseItemWindow::OnSpendMultiple);
            break;
        default:
            button->OnClick().Add(this, &UseItemWindow::OnSpendHoming);
            break;
        }
    }
    if (m_GotoShopButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_GotoShopButton);
        }
        m_GotoShopButton->OnClick().Add(this, &UseItemWindow::OnShowShop);
    }
    if (m_OpenInventoryButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_OpenInventoryButton);
        }
        m_OpenInventoryButton->OnClick().Add(this, &UseItemWindow::OnItemInventoryAtive);
    }
    if (StageContext::Process() != nullptr && StageContext::Process()->successManager() != nullptr)
    {
        StageContext::Process()->successManager()->StageEndFuction().Add(this,
                                                                         &UseItemWindow::OnCloseInventory);
    }
    // The drawer starts closed, one full width to the left of its open position at 0.
    SetDrawerX(-m_fInventoryWidth);
}

void UseItemWindow::OnSpendItem(BuffItemType Itemtype)
{
    lPlayerInventoryManager* inventory = Inventory();
    if (inventory == nullptr)
    {
        return;
    }
    // The two missiles exclude each other within a stage.
    if (Itemtype == BuffItemType::Multiplemissiles &&
        !inventory->OnEnableSpendItem(BuffItemType::HomingMissile))
    {
        return;
    }
    if (Itemtype == BuffItemType::HomingMissile &&
        !inventory->OnEnableSpendItem(BuffItemType::Multiplemissiles))
    {
        return;
    }
    // Tested before the touch lock is started, so a refused press does not cost the player a
    // second of waiting.
    const bool proceeding = StageContext::Process() != nullptr && StageContext::Process()->bGameProceeding();
    if (OnCannonHasBuff(Itemtype) || !proceeding || !bEnableTouch)
    {
        return;
    }
    // Started whether or not the spend below succeeds, so quick repeated presses cannot spend
    // several items or reopen the shop.
    StartRoutine("ButtonLimit", ButtonLimit());
    // A failed spend is not enough to open the shop: OnHasBuff must be false as well. If it is
    // true, nothing more happens.
    if (!inventory->OnSpendItem(Itemtype) && !inventory->OnHasBuff(Itemtype))
    {
        OnShowShop();
    }
}

Routine UseItemWindow::ButtonLimit()
{
    bEnableTouch = false;
    co_await YieldInstructionCache::SecondsWait(1.0f);
    bEnableTouch = true;
}

void UseItemWindow::OnShowShop()
{
    if (m_ShopObject != nullptr)
    {
        m_ShopObject->SetActive(true);
        return;
    }
    Debug::LogError("UseItemWindow: no buff shop (m_ShopObject) to open");
}

// Asks only the first cannon in the list. With no registry, an empty list or a first entry that is
// gone or is no cannon, the answer is false, and OnTextRenew then shows the plain number.
bool UseItemWindow::OnCannonHasBuff(BuffItemType BuffType) const
{
    ObjectfindManager* registry = StageContext::Registry();
    ObjectList* cannons = registry != nullptr ? registry->OnGetCannonObjects() : nullptr;
    if (cannons == nullptr || cannons->empty())
    {
        return false;
    }
    auto* cannon = dynamic_cast<CannonInterface*>((*cannons)[0].Get());
    if (cannon == nullptr)
    {
        return false;
    }
    const auto& items = cannon->BuffItemTypeList();
    return std::any_of(items.begin(), items.end(),
                       [BuffType](const BuffItemInterface* item)
                       { return item != nullptr && item->buffType() == BuffType; });
}

void UseItemWindow::SetCount(BuffItemType BuffType, const std::string& text, bool bold)
{
    // The texts are indexed by the enum's own value, not by the place in kKinds, so their authored
    // order has to follow the enum. A kind without a text is ignored.
    const auto i = static_cast<size_t>(BuffType);
    if (i < m_BuffItemCountText.size() && m_BuffItemCountText[i] != nullptr)
    {
        m_BuffItemCountText[i]->SetText(text);
        m_BuffItemCountText[i]->m_bBold = bold;
    }
}

const std::string& UseItemWindow::CountText(BuffItemType BuffType) const
{
    static const std::string none;
    const auto i = static_cast<size_t>(BuffType);
    return i < m_BuffItemCountText.size() && m_BuffItemCountText[i] != nullptr
               ? m_BuffItemCountText[i]->Text()
               : none;
}

void UseItemWindow::OnTextRenew(BuffItemType BuffType, int iCount)
{
    // An item already on the cannon shows the infinite sign whatever iCount says. The first call
    // after it has left the cannon brings back the number and takes the bold off.
    if (OnCannonHasBuff(BuffType))
    {
        SetCount(BuffType, m_strInfinite, true);
        return;
    }
    SetCount(BuffType, std::to_string(iCount), false);
}

// Does not ask the cannon, so the sign lasts only until the next OnTextRenew for this kind decides
// afresh.
void UseItemWindow::OnItemButtonInfintyCount(BuffItemType BuffType)
{
    SetCount(BuffType, m_strInfinite, true);
}

void UseItemWindow::OnItemInventoryAtive()
{
    // A click during a slide is dropped. Otherwise the direction would flip halfway and a second
    // routine would be started.
    if (!m_bEnalbeAtiveRoutine)
    {
        Debug::Log(std::string("m_bEnalbeAtiveRoutine : ") + (m_bEnalbeAtiveRoutine ? "True" : "False"));
        Debug::Log(std::string("m_bInventoryAtive : ") + (m_bInventoryAtive ? "True" : "False"));
        return;
    }
    m_bEnalbeAtiveRoutine = false;
    m_bInventoryAtive = !m_bInventoryAtive;
    iMutiCount = m_bInventoryAtive ? 1 : -1;
    if (lPlayerInputManager* input = LaunchInput())
    {
        // OnPointerEnter may have stopped the launch input, so it is started again as the drawer
        // begins to move.
        input->OnReStartInputKey();
    }
    StartRoutine("InventoryMoveing", InventoryMoveing());
}

// Unlike the toggle, this does not wait for a running slide: it turns the drawer round from
// wherever it is.
void UseItemWindow::OnCloseInventory()
{
    if (!m_bInventoryAtive || !IsShown())
    {
        return;
    }
    m_bInventoryAtive = false;
    m_bEnalbeAtiveRoutine = false;
    iMutiCount = -1;
    // Stopped first, so that two slides never move the drawer in the same frame.
    StopRoutine("InventoryMoveing");
    StartRoutine("InventoryMoveing", InventoryMoveing());
}

void UseItemWindow::SetDrawerX(float x)
{
    // Sets y and z to 0 too, so an authored offset on those axes is not kept.
    if (m_InventoryTransform != nullptr)
    {
        m_InventoryTransform->GetNode()->SetLocalPosition({x, 0.0f, 0.0f});
    }
}

Routine UseItemWindow::InventoryMoveing()
{
    while (true)
    {
        // Waiting comes first, so the first step already uses the time of a new frame.
        co_await NextFrame{};
        if (m_InventoryTransform == nullptr)
        {
            // The lock has to be released on this way out too, or the toggle would refuse every
            // later click.
            m_bEnalbeAtiveRoutine = true;
            co_return;
        }
        Node* drawer = m_InventoryTransform->GetNode();
        const float dt = Time::DeltaTime();
        // The sign of iMutiCount gives the direction: at a speed of 1000 and a frame of 0.02
        // seconds the drawer moves by +20 when opening and by -20 when closing.
        const float x = drawer->LocalPosition().x + dt * fSpeed * static_cast<float>(iMutiCount);
        SetDrawerX(x);
        if (m_ItemActiveIcon != nullptr)
        {
            Vector3 r = m_ItemActiveIcon->LocalEulerAngles();
            // The direction is not used here, so the icon turns the same way for opening and
            // closing.
            r.z += dt * fAngleSpeed;
            m_ItemActiveIcon->SetLocalEulerAngles(r);
        }
        // Ends within 3 units of the target or anywhere past it, then snaps, so a long frame
        // cannot leave the drawer too far out. With a width of 300, opening at -2 snaps to 0 and
        // closing at -298 snaps to -300.
        if ((iMutiCount > 0 && x > -3.0f) || (iMutiCount < 0 && x < -m_fInventoryWidth + 3.0f))
        {
            SetDrawerX(iMutiCount > 0 ? 0.0f : -m_fInventoryWidth);
            m_bEnalbeAtiveRoutine = true;
            if (m_ItemActiveIcon != nullptr)
            {
                // Back to no rotation, as the slide may end at any angle.
                m_ItemActiveIcon->SetLocalEulerAngles({});
            }
            co_return;
        }
    }
}

void UseItemWindow::OnEnable()
{
    // Lets a window shown again take presses even if the wait in ButtonLimit never reached its
    // end.
    bEnableTouch = true;
    if (m_InventoryTransform != nullptr && m_InventoryTransform->GetNode()->Parent() != nullptr)
    {
        m_InventoryTransform->GetNode()->Parent()->SetActive(true);
    }
}

void UseItemWindow::OnDisable()
{
    StopRoutine("InventoryMoveing");
    // The stopped slide can no longer release the lock itself; left false, it would block the
    // toggle once the window is shown again.
    m_bEnalbeAtiveRoutine = true;
    SetDrawerX(-m_fInventoryWidth);
    if (m_ItemActiveIcon != nullptr)
    {
        m_ItemActiveIcon->SetLocalEulerAngles({});
    }
    // The drawer's parent is switched by hand along with this window; OnEnable does the reverse.
    if (m_InventoryTransform != nullptr && m_InventoryTransform->GetNode()->Parent() != nullptr)
    {
        m_InventoryTransform->GetNode()->Parent()->SetActive(false);
    }
}

// Stops the launch input while the pointer is over the window, so a press here is not also taken
// as a shot. OnPointerUp and OnPointerExit both start it again.
void UseItemWindow::OnPointerEnter(const PointerEvent&)
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnStopPlayerInputKey();
    }
}

void UseItemWindow::OnPointerDown(const PointerEvent&)
{
    Debug::Log(GetNode()->Name() + "Game Object Click in Progress");
}

void UseItemWindow::OnPointerUp(const PointerEvent&)
{
    // Started here as well as on leaving, so after a click the launch input runs again even though
    // the pointer may still be over the window.
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnReStartInputKey();
    }
    Debug::Log(GetNode()->Name() + "No longer being clicked");
}

void UseItemWindow::OnPointerExit(const PointerEvent&)
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnReStartInputKey();
    }
}
