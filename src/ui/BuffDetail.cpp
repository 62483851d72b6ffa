/*
 * Fills the panel from one catalogue row and turns the chosen pack into a gold payment and a
 * number of item units. OnResetBuffDetail does the set-up on first use, remembers the buff and
 * selects the small pack; the pack buttons change that selection, and the buy button hands the
 * remembered buff to OnBuyItem. A price of 0 is the shared sign that a buff can't be sold: it
 * disables the buy button and makes PackItems return 0, which OnBuyItem refuses.
 */
#include "ui/BuffDetail.h"

#include "engine/Debug.h"
#include "engine/Language.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/PlayerManager.h"
#include "game/UITexts.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/ItemObjectPool.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerResource.h"

TS_REGISTER(BuffDetail, Behaviour,
            [](TypeBuilder<BuffDetail>& t)
            {
                t.Field("m_ItemButton", &BuffDetail::m_ItemButton)
                    .Field("m_BuyButton", &BuffDetail::m_BuyButton)
                    .Field("m_ExitButton", &BuffDetail::m_ExitButton)
                    .Field("m_BarImg", &BuffDetail::m_BarImg)
                    .Field("m_PriceText", &BuffDetail::m_PriceText)
                    .Field("m_ItemCountText", &BuffDetail::m_ItemCountText)
                    .Field("m_ItemScipt", &BuffDetail::m_ItemScipt)
                    .Field("m_ItemName", &BuffDetail::m_ItemName)
                    .Field("m_ItemTimeText", &BuffDetail::m_ItemTimeText)
                    .Field("m_AddText", &BuffDetail::m_AddText)
                    .Field("m_ItemOutLineImg", &BuffDetail::m_ItemOutLineImg)
                    .Field("m_DisplayPoint", &BuffDetail::m_DisplayPoint)
                    .Field("m_ItemSprite", &BuffDetail::m_ItemSprite)
                    .Field("m_ItemIcon", &BuffDetail::m_ItemIcon)
                    .Field("m_BackGroundColor", &BuffDetail::m_BackGroundColor);
            })

namespace
{
void AddClick(UIButton* button)
{
    // Without a registry the button only goes without its sound; its action is bound separately.
    if (button != nullptr && StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnAddClickSound(button);
    }
}

lPlayerInputManager* LaunchInput()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInputManager() : nullptr;
}

void SetText(UIText* label, std::string text)
{
    if (label != nullptr)
    {
        label->SetText(std::move(text));
    }
}
} // namespace

// --- set-up

void BuffDetail::OnInitBuffDetail()
{
    // Every showing of a buff comes through here. Without this flag the handlers would be added
    // again each time, and one press would then buy more than once.
    if (m_bInit)
    {
        return;
    }
    m_bInit = true;
    // The catalogue of the device language; any other language reads the English one.
    m_strCatalogue =
        std::string("Data/Item/Buff/Buff") + UITexts::CatalogueLanguage(DeviceLanguage()) + "Item";
    // A missing file has said so in its one line; its rows are not bad rows on top of that.
    std::optional<std::vector<CSVReader::Row>> rows = CSVReader::ReadIfPresent(m_strCatalogue);
    m_ItemDetail = rows.value_or(std::vector<CSVReader::Row>{});
    // Rows are found by position, so the catalogue must list the buffs in BuffItemType order. The
    // message counts rows from 1.
    for (int i = 0; rows.has_value() && i < static_cast<int>(BuffItemType::EndBuffItem); ++i)
    {
        if (Price(i) <= 0)
        {
            Debug::LogError("buff catalogue " + m_strCatalogue + ": row " + std::to_string(i + 1) +
                            " has no positive Price; that buff is not sold");
        }
    }
    // There are two packs, so buttons beyond the second get neither a sound nor a handler.
    for (size_t i = 0; i < m_ItemButton.size() && i < 2; ++i)
    {
        AddClick(m_ItemButton[i]);
        if (m_ItemButton[i] != nullptr)
        {
            m_ItemButton[i]->OnClick().Add(this, i == 0 ? &BuffDetail::OnPack0 : &BuffDetail::OnPack1);
        }
    }
    AddClick(m_BuyButton);
    if (m_BuyButton != nullptr)
    {
        m_BuyButton->OnClick().Add(this, &BuffDetail::OnBuyPressed);
    }
    AddClick(m_ExitButton);
    if (m_ExitButton != nullptr)
    {
        m_ExitButton->OnClick().Add(this, &BuffDetail::OnExitPressed);
    }
}

// --- the catalogue

int BuffDetail::Price(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ItemDetail.size())
    {
        return 0;
    }
    auto price = CSVReader::GetInt(m_ItemDetail[static_cast<size_t>(index)], strPrice);
    // An absent number, zero and a negative one all come out as 0; the value is read only once it
    // is known to be there and positive.
    return price.value_or(0) > 0 ? *price : 0;
}

std::string BuffDetail::Text(int index, const std::string& column) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ItemDetail.size())
    {
        return {};
    }
    // A missing column gives empty text, which clears the label instead of leaving the previous
    // buff's words on it.
    return CSVReader::GetText(m_ItemDetail[static_cast<size_t>(index)], column).value_or(std::string());
}

// Takes a buff's index, not a count, and changes nothing: it returns the bonus units that the
// bigger pack adds for that buff.
int BuffDetail::OnSetAddBuffCount(int buff_count)
{
    switch (static_cast<BuffItemType>(buff_count))
    {
    case BuffItemType::Orbit_trajectory:
    case BuffItemType::Protractor:
        return 5;
    case BuffItemType::Multiplemissiles:
        return 2;
    case BuffItemType::HomingMissile:
        return 1;
    default:
        return 0;
    }
}

int BuffDetail::PackItems(int index, ItemBuyCountType pack, int price)
{
    // Keeps the division below from dividing by zero.
    if (price <= 0)
    {
        return 0;
    }
    // The pack's number, 0 or 1, switches the bonus on. At a price of 10 the Protractor gives 50 /
    // 10 + 0 = 5 units in the small pack and 100 / 10 + 5 = 15 in the big one. The division drops
    // the remainder: at a price of 30 the small pack gives 1 unit.
    return PackCost(pack) / price + static_cast<int>(pack) * OnSetAddBuffCount(index);
}

// --- showing a buff

void BuffDetail::OnResetBuffDetail(int index)
{
    // Must come before Price and Text, which find no rows until the catalogue has been read.
    OnInitBuffDetail();
    if (index < 0 || index >= static_cast<int>(BuffItemType::EndBuffItem))
    {
        return;
    }
    m_BuffItemType = static_cast<BuffItemType>(index);
    m_iPrice = Price(index);
    GetNode()->SetActive(true);
    const auto i = static_cast<size_t>(index);
    // One pass per pack. The lists are filled from outside, so each is checked for its own length,
    // and a short one leaves just its own part unset.
    for (size_t k = 0; k < 2; ++k)
    {
        if (k < m_ItemIcon.size() && m_ItemIcon[k] != nullptr && i < m_ItemSprite.size())
        {
            m_ItemIcon[k]->SetSprite(m_ItemSprite[i]);
        }
        if (k < m_BarImg.size() && m_BarImg[k] != nullptr && i < m_BackGroundColor.size())
        {
            m_BarImg[k]->SetColor(m_BackGroundColor[i]);
        }
        const auto pack = static_cast<ItemBuyCountType>(k);
        if (k < m_PriceText.size())
        {
            SetText(m_PriceText[k], std::to_string(PackCost(pack)));
        }
        // The bigger pack's count leaves its bonus to the bonus label.
        if (k < m_ItemCountText.size())
        {
            // A price of 0 shows "x0" and avoids the division.
            SetText(m_ItemCountText[k], "x" + std::to_string(m_iPrice > 0 ? PackCost(pack) / m_iPrice : 0));
        }
    }
    SetText(m_AddText, "        +" + std::to_string(OnSetAddBuffCount(index)));
    SetText(m_ItemName, Text(index, strName));
    SetText(m_ItemScipt, Text(index, strScript));
    SetText(m_ItemTimeText, Text(index, strTimer));
    if (m_BuyButton != nullptr)
    {
        m_BuyButton->SetInteractable(m_iPrice > 0);
    }
    // Each showing starts on the small pack, so a choice made for the previous buff doesn't carry
    // over.
    OnSelectItemCountButton(ItemBuyCountType::x10);
}

void BuffDetail::OnSelectItemCountButton(ItemBuyCountType ItemCountType)
{
    m_ItemBuyCountType = ItemCountType;
    OnRenewUIImgAndText(ItemCountType == ItemBuyCountType::x20 ? 1 : 0);
}

// Marks one pack in both lists and clears the others; an index outside a list clears that whole
// list.
void BuffDetail::OnRenewUIImgAndText(int Idx)
{
    for (auto* list : {&m_ItemOutLineImg, &m_DisplayPoint})
    {
        for (size_t i = 0; i < list->size(); ++i)
        {
            if (Node* n = (*list)[i])
            {
                n->SetActive(static_cast<int>(i) == Idx);
            }
        }
    }
}

// --- buying

bool BuffDetail::OnBuyItem(int index)
{
    // Priced from the index passed in, not from m_iPrice, so the payment fits the buff being
    // bought even if the panel shows another.
    const int price = Price(index);
    const int units = PackItems(index, m_ItemBuyCountType, price);
    // Also catches a price above the pack's cost when there is no bonus: 50 / 60 gives 0 units.
    if (units <= 0)
    {
        // Gold for nothing is never taken: a bad row sells nothing.
        Debug::LogWarning("buff catalogue " + m_strCatalogue + ": buff " + std::to_string(index) +
                          " cannot be sold at price " + std::to_string(price));
        return false;
    }
    lPlayerManager* player = StageContext::Player();
    lPlayerResource* gold = player != nullptr ? player->lPlayerResource() : nullptr;
    lPlayerInventoryManager* inventory = player != nullptr ? player->lPlayerInventoryManager() : nullptr;
    // Checked before paying, so that gold is not spent when there is nowhere to take the items
    // from or put them.
    if (gold == nullptr || inventory == nullptr || StageContext::ItemPool() == nullptr)
    {
        return false;
    }
    const auto kind = static_cast<BuffItemType>(index);
    // One item object per unit, each its own: a unit spent must not be one still in the stock.
    const bool bought = gold->OnBuyWithGold(PackCost(m_ItemBuyCountType),
                                            [&]
                                            {
                                                // Runs inside the purchase call and uses this
                                                // function's locals by reference, so it has to
                                                // finish before OnBuyWithGold returns.
                                                for (int i = 0; i < units; ++i)
                                                {
                                                    inventory->OnAddBuffItem(
                                                        StageContext::ItemPool()->OnGetPoolItem(kind), true);
                                                }
                                            });
    if (!bought)
    {
        return false; // the panel stays open
    }
    // Only a completed purchase gets here; it closes the panel and then the shop behind it.
    GetNode()->SetActive(false);
    if (StageContext::UIRegistry() != nullptr)
    {
        if (UIManager* shop =
                StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, m_BuffShop))
        {
            shop->Show(false);
        }
    }
    return true;
}

void BuffDetail::OnBuyPressed()
{
    // The buff is the one OnResetBuffDetail stored last, and the pack is the one currently
    // selected.
    OnBuyItem(static_cast<int>(m_BuffItemType));
    OnBuyWindowExit();
}

void BuffDetail::OnExitPressed()
{
    GetNode()->SetActive(false);
    OnBuyWindowExit();
}

void BuffDetail::OnBuyWindowExit()
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        // The stop has to come first: in the other order the launch input would be left stopped.
        input->OnStopPlayerInputKey();
        input->OnReStartInputKey();
    }
}
