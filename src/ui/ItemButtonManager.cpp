/*
 * Draws one shop slot for the current tab and carries out the presses on its two buttons. The slot
 * is first given up to one row per catalogue, then OnDisPlayItem picks the tab and draws the
 * picture and value, and OnChangePurchaseText works out the button from what the player owns and
 * uses. A press on the buy button selects an owned item or pays for a new ball or launcher. Both
 * button handlers end by asking the panel to refresh every slot, because selecting one item takes
 * the mark off another. HasRow guards each use of the stored rows.
 */
#include "ui/ItemButtonManager.h"

#include "data/EnumNames.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"
#include "pets/PetManager.h"
#include "ui/ItemPanel.h"
#include "ui/PurchaseProductWindow.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerManager.h"
#include "world/lPlayerResource.h"

#include <sstream>

TS_REGISTER(ItemButtonManager, Behaviour,
            [](TypeBuilder<ItemButtonManager>& t)
            {
                t.Field("m_ItemBuyButton", &ItemButtonManager::m_ItemBuyButton)
                    .Field("m_ProductSpriteButton", &ItemButtonManager::m_ProductSpriteButton)
                    .Field("m_ItemWindowImg", &ItemButtonManager::m_ItemWindowImg)
                    .Field("m_ItemImg", &ItemButtonManager::m_ItemImg)
                    .Field("m_WindowSprite", &ItemButtonManager::m_WindowSprite)
                    .Field("m_ItemPrice", &ItemButtonManager::m_ItemPrice)
                    .Field("m_PriceObject", &ItemButtonManager::m_PriceObject)
                    .Field("m_ItemScript", &ItemButtonManager::m_ItemScript)
                    .Field("m_ItemScriptCaption", &ItemButtonManager::m_ItemScriptCaption)
                    .Field("m_PetNameText", &ItemButtonManager::m_PetNameText)
                    .Field("m_StateText", &ItemButtonManager::m_StateText)
                    .Field("m_ButtonImgs", &ItemButtonManager::m_ButtonImgs)
                    .Field("m_SelectImg", &ItemButtonManager::m_SelectImg)
                    .Operation("OnBuyItem", &ItemButtonManager::OnBuyItem)
                    .Operation("OnItemSpriteButtonClick", &ItemButtonManager::OnItemSpriteButtonClick);
            })

namespace
{
// Null while the stage has no player, so callers test the result before using it.
lPlayerInventoryManager* Inventory()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInventoryManager() : nullptr;
}

lPlayerResource* Gold()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerResource() : nullptr;
}

// Shop values read as a person writes them: 10, 10.5, 1.2.
std::string DecimalText(float value)
{
    // A stream drops trailing zeros, so 10.5 gives "10.5" where std::to_string would give
    // "10.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

void SetShown(Node* node, bool shown)
{
    if (node != nullptr)
    {
        node->SetActive(shown);
    }
}

// Switches the whole node that holds the part, so anything else on that node or below it goes with
// it.
void SetShown(Behaviour* part, bool shown)
{
    if (part != nullptr)
    {
        part->GetNode()->SetActive(shown);
    }
}

// Gold paid and the item owned as one saved change: nothing changes when the gold is short or the
// save is refused.
template <class Grant> bool Pay(int price, Grant grant)
{
    // Without a player there is no gold to take from, and the result is false, the same as for a
    // refused purchase.
    lPlayerResource* gold = Gold();
    return gold != nullptr && gold->OnBuyWithGold(price, grant);
}
} // namespace

void ItemButtonManager::Start()
{
    // A second Start would add the handlers again and one press would then run them twice.
    if (m_bHooked)
    {
        return;
    }
    m_bHooked = true;
    if (m_ItemBuyButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_ItemBuyButton);
        }
        m_ItemBuyButton->OnClick().Add(this, &ItemButtonManager::OnBuyItem);
    }
    if (m_ProductSpriteButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_ProductSpriteButton);
        }
        m_ProductSpriteButton->OnClick().Add(this, &ItemButtonManager::OnItemSpriteButtonClick);
    }
}

void ItemButtonManager::OnEnable()
{
    // Ownership may have changed while the shop was shut (a pet earned, a cloud load).
    if (HasRow(m_ShopType))
    {
        OnDisPlayItem(m_ShopType);
    }
}

void ItemButtonManager::OnInitBallItem(const BallStruct& item)
{
    // Only stores the row; nothing is redrawn until OnDisPlayItem or OnEnable runs. The flag is
    // set together with the row, and HasRow relies on that pairing.
    m_BallStruct = item;
    m_bInitBall = true;
}

void ItemButtonManager::OnInitLaunchItem(const LauncherStruct& item)
{
    m_LauncherStruct = item;
    m_bInitLaunch = true;
}

void ItemButtonManager::OnInitPetItem(const PetStruct& item)
{
    m_PetStruct = item;
    m_bInitPet = true;
}

// A true result means the optional for that tab holds a value. The other methods dereference
// m_BallStruct, m_LauncherStruct and m_PetStruct without a test of their own, so they must ask
// here first.
bool ItemButtonManager::HasRow(ShopType tab) const
{
    switch (tab)
    {
    case ShopType::LanuchType:
        return m_bInitLaunch;
    case ShopType::BallType:
        return m_bInitBall;
    case ShopType::PetType:
        return m_bInitPet;
    }
    return false;
}

int ItemButtonManager::ShownType() const
{
    // The number is only unique within a tab, since each catalogue has its own enum; callers
    // compare it together with GetShopType.
    if (!HasRow(m_ShopType))
    {
        return -1;
    }
    switch (m_ShopType)
    {
    case ShopType::LanuchType:
        return static_cast<int>(m_LauncherStruct->lanunchertype());
    case ShopType::BallType:
        return static_cast<int>(m_BallStruct->IsBallType());
    case ShopType::PetType:
        return static_cast<int>(m_PetStruct->petType());
    }
    return -1;
}

void ItemButtonManager::OnDisPlayItem(ShopType DisplayShopType)
{
    // Stored before the row check and before the node is activated. A slot hidden for lack of a
    // row still knows its tab, so later button refreshes skip it, and an OnEnable set off by the
    // activation already reads the new tab.
    m_ShopType = DisplayShopType;
    if (!HasRow(DisplayShopType))
    {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    std::string picture = ItemPath;
    // The tab's enum value doubles as the index into m_WindowSprite, so the order of that list and
    // of ShopType must stay in step.
    const int frame = static_cast<int>(DisplayShopType);
    switch (DisplayShopType)
    {
    case ShopType::LanuchType:
        picture += ToName(m_LauncherStruct->lanunchertype());
        if (m_ItemScript != nullptr)
        {
            // Force is shown at a hundredth of its value: a force of 1050 reads as 10.5.
            m_ItemScript->SetText(DecimalText(m_LauncherStruct->Force() * 0.01f));
        }
        if (m_ItemScriptCaption != nullptr)
        {
            m_ItemScriptCaption->SetText(UITexts::Get("Power"));
        }
        break;
    case ShopType::BallType:
        picture += ToName(m_BallStruct->IsBallType());
        if (m_ItemScript != nullptr)
        {
            m_ItemScript->SetText(DecimalText(m_BallStruct->BallMass()));
        }
        if (m_ItemScriptCaption != nullptr)
        {
            m_ItemScriptCaption->SetText(UITexts::Get("Weight"));
        }
        break;
    case ShopType::PetType:
        picture += ToName(m_PetStruct->petType());
        // A pet that is not owned uses a separate picture, named like the normal one with "Lock"
        // at the end. Without a pet manager every pet counts as locked.
        if (StageContext::Pets() == nullptr || !StageContext::Pets()->OnHasPet(m_PetStruct->petType()))
        {
            picture += "Lock";
        }
        if (m_PetNameText != nullptr)
        {
            m_PetNameText->SetText(m_PetStruct->engName());
        }
        break;
    }
    // The pet tab shows a name where the other two show a value and its caption. All three are set
    // on each call, since the slot is reused between tabs and would otherwise keep the last tab's
    // texts.
    const bool pet = DisplayShopType == ShopType::PetType;
    SetShown(m_ItemScript, !pet);
    SetShown(m_ItemScriptCaption, !pet);
    SetShown(m_PetNameText, pet);
    if (m_ItemImg != nullptr)
    {
        m_ItemImg->SetSprite(picture);
    }
    // A list shorter than the tab's index leaves the previous frame in place rather than reading
    // past the end.
    if (m_ItemWindowImg != nullptr && frame < static_cast<int>(m_WindowSprite.size()))
    {
        m_ItemWindowImg->SetSprite(m_WindowSprite[static_cast<size_t>(frame)]);
    }
    // The button depends on ownership as well as on the row, so its state is worked out separately
    // and can be refreshed without redrawing the picture.
    OnChangePurchaseText();
}

void ItemButtonManager::SetButtonLook(int look, bool priceShown)
{
    // Kept even when the button or its images are absent, so ButtonLook still reports the state.
    m_iButtonLook = look;
    if (m_ItemBuyButton != nullptr && look < static_cast<int>(m_ButtonImgs.size()))
    {
        if (auto* image = m_ItemBuyButton->GetNode()->GetComponent<UIImage>())
        {
            image->SetSprite(m_ButtonImgs[static_cast<size_t>(look)]);
        }
    }
    SetShown(m_PriceObject, priceShown);
    // Price and state text take turns on the button. With look 0 the text is set to "Use" as well,
    // but callers pass priceShown as true there, so it stays hidden.
    SetShown(m_StateText, !priceShown);
    if (m_StateText != nullptr)
    {
        m_StateText->SetText(UITexts::Get(look == 2 ? "In use" : "Use"));
    }
    SetShown(m_SelectImg, look == 2);
}

void ItemButtonManager::OnChangePurchaseText()
{
    if (!HasRow(m_ShopType) || m_ItemBuyButton == nullptr)
    {
        return;
    }
    // Undoes what a locked pet leaves behind. The button is shared by the three tabs, so going
    // from a locked pet to a ball would otherwise keep it faded and dead.
    m_ItemBuyButton->SetInteractable(true);
    if (auto* image = m_ItemBuyButton->GetNode()->GetComponent<UIImage>())
    {
        image->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    lPlayerInventoryManager* inventory = Inventory();
    bool owned = false;
    bool inUse = false;
    switch (m_ShopType)
    {
    case ShopType::LanuchType:
        owned = inventory != nullptr && inventory->OnFindHasLauncher(m_LauncherStruct->lanunchertype());
        // Testing owned first also keeps the null inventory from being read, because owned is
        // false without one.
        inUse = owned && inventory->SelecetLauncher() == m_LauncherStruct->lanunchertype();
        if (m_ItemPrice != nullptr)
        {
            m_ItemPrice->SetText(std::to_string(m_LauncherStruct->Price()));
        }
        break;
    case ShopType::BallType:
        owned = inventory != nullptr && inventory->OnFindHasBall(m_BallStruct->IsBallType());
        inUse = owned && inventory->SelectBallType() == m_BallStruct->IsBallType();
        if (m_ItemPrice != nullptr)
        {
            m_ItemPrice->SetText(std::to_string(m_BallStruct->BallPrice()));
        }
        break;
    case ShopType::PetType:
    {
        PetManager* pets = StageContext::Pets();
        owned = pets != nullptr && pets->OnHasPet(m_PetStruct->petType());
        inUse = owned && pets->PetDataManager().SelectPet() == m_PetStruct->petType();
        // Pets have no price here, so one that is not owned cannot be pressed, and the button is
        // drawn at half opacity.
        if (!owned)
        {
            m_ItemBuyButton->SetInteractable(false);
            if (auto* image = m_ItemBuyButton->GetNode()->GetComponent<UIImage>())
            {
                image->SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
            }
        }
        // A locked pet also gets look 1 and the text "Use"; only the fade and the disabled state
        // tell it from an owned one.
        SetButtonLook(inUse ? 2 : 1, false);
        return;
    }
    }
    if (!owned)
    {
        SetButtonLook(0, true);
    }
    else
    {
        SetButtonLook(inUse ? 2 : 1, false);
    }
}

// Reaches the panel by name through the registry, since the slot holds no pointer to it. If the
// registry or the panel is not found, nothing is refreshed.
void ItemButtonManager::RefreshAllSlots() const
{
    if (StageContext::UIRegistry() == nullptr)
    {
        return;
    }
    if (auto* panel = dynamic_cast<ItemPanel*>(
            StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, ItemPanel::kName)))
    {
        panel->OnChangePurchaseText();
    }
}

void ItemButtonManager::OnBuyItem()
{
    lPlayerInventoryManager* inventory = Inventory();
    if (!HasRow(m_ShopType) || inventory == nullptr)
    {
        return;
    }
    switch (m_ShopType)
    {
    case ShopType::LanuchType:
    {
        const LauncherType type = m_LauncherStruct->lanunchertype();
        // Ownership is tested before payment, so pressing an owned item selects it and never
        // charges for it again.
        if (inventory->OnFindHasLauncher(type))
        {
            inventory->OnSelectLauncher(type);
            break;
        }
        // The grant is handed to the payment instead of being run after it, which keeps gold and
        // item in one change. A refused payment leaves through the return, skipping the unveil and
        // the refresh.
        if (!Pay(m_LauncherStruct->Price(), [&] { inventory->OnAddLauncher(type); }))
        {
            return; // not enough gold: nothing changes
        }
        if (StageContext::UIRegistry() != nullptr)
        {
            // The unveil is only a display: if the window is not found, the purchase still stands.
            // Balls are bought without it.
            if (auto* unveil = dynamic_cast<PurchaseProductWindow*>(
                    StageContext::UIRegistry()->OnFindUIObject(UIType::WindowUIType, m_PurchaseWindow)))
            {
                unveil->OnAniInit(static_cast<int>(type));
            }
        }
        break;
    }
    case ShopType::BallType:
    {
        const BallType type = m_BallStruct->IsBallType();
        if (inventory->OnFindHasBall(type))
        {
            inventory->OnSelectBall(type);
            break;
        }
        if (!Pay(m_BallStruct->BallPrice(), [&] { inventory->OnAddBallType(type); }))
        {
            return;
        }
        break;
    }
    case ShopType::PetType:
    {
        PetManager* pets = StageContext::Pets();
        const PetType type = m_PetStruct->petType();
        // A pet already in use is not selected again, and a locked one is ignored.
        if (pets != nullptr && pets->OnHasPet(type) && pets->PetDataManager().SelectPet() != type)
        {
            pets->SetSelectPet(type);
        }
        break;
    }
    }
    RefreshAllSlots();
}

// A press on the picture tries to select the item and never spends gold. For launchers and balls
// the inventory's answer decides whether the "in use" look is set; a refused selection leaves the
// look to the refresh at the end.
void ItemButtonManager::OnItemSpriteButtonClick()
{
    if (!HasRow(m_ShopType) || m_ItemBuyButton == nullptr)
    {
        return;
    }
    m_ItemBuyButton->SetInteractable(true);
    auto* buttonImage = m_ItemBuyButton->GetNode()->GetComponent<UIImage>();
    if (buttonImage != nullptr)
    {
        buttonImage->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    lPlayerInventoryManager* inventory = Inventory();
    switch (m_ShopType)
    {
    case ShopType::LanuchType:
        if (inventory != nullptr && inventory->OnSelectLauncher(m_LauncherStruct->lanunchertype()))
        {
            SetButtonLook(2, false);
        }
        break;
    case ShopType::BallType:
        if (inventory != nullptr && inventory->OnSelectBall(m_BallStruct->IsBallType()))
        {
            SetButtonLook(2, false);
        }
        break;
    case ShopType::PetType:
    {
        PetManager* pets = StageContext::Pets();
        const PetType type = m_PetStruct->petType();
        if (pets == nullptr || !pets->OnHasPet(type))
        {
            m_ItemBuyButton->SetInteractable(false);
            if (buttonImage != nullptr)
            {
                buttonImage->SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
            }
        }
        // Called for owned and locked pets alike, so the pet manager hears of every press on a
        // pet's picture.
        if (pets != nullptr)
        {
            pets->OnPetRewardEvent(static_cast<int>(type));
        }
        break;
    }
    }
    // Recomputes the look from ownership and selection for all the panel's slots, including the
    // one that lost its mark.
    RefreshAllSlots();
}
