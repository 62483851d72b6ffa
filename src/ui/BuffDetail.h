#pragma once
// The buff shop's detail panel: one buff at a time, with its name, description and duration from the
// buff catalogue of the device language, and two packs (50 gold, and 100 gold with a bonus). Buying
// takes the gold and adds the items in one saved change.

#include "data/CSVReader.h"
#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>
#include <vector>

class Node;
class UIButton;
class UIImage;
class UIText;

class BuffDetail : public Behaviour
{
    TS_BEHAVIOUR(BuffDetail)
  public:
    enum class ItemBuyCountType : int
    {
        x10 = 0,
        x20 = 1,
    };

    void OnInitBuffDetail();
    void OnResetBuffDetail(int index);
    void OnSelectItemCountButton(ItemBuyCountType ItemCountType);
    void OnRenewUIImgAndText(int Idx);
    // False when nothing was bought (too little gold, a bad catalogue row, a refused save).
    bool OnBuyItem(int index);
    void OnBuyWindowExit();
    static int OnSetAddBuffCount(int buff_count);

    // Gold of pack k (0 or 1) and the items it gives for a unit price, bonus included.
    static int PackCost(ItemBuyCountType pack) { return 50 + 50 * static_cast<int>(pack); }
    static int PackItems(int index, ItemBuyCountType pack, int price);
    // The catalogue's price of a buff, or 0 when its row is missing or bad.
    int Price(int index) const;
    ItemBuyCountType SelectedPack() const { return m_ItemBuyCountType; }
    BuffItemType Shown() const { return m_BuffItemType; }
    const std::vector<CSVReader::Row>& Rows() const { return m_ItemDetail; }

    // Parts of this window's own tree.
    std::vector<UIButton*> m_ItemButton;
    UIButton* m_BuyButton = nullptr;
    UIButton* m_ExitButton = nullptr;
    std::vector<UIImage*> m_BarImg;
    std::vector<UIText*> m_PriceText;
    std::vector<UIText*> m_ItemCountText;
    UIText* m_ItemScipt = nullptr;
    UIText* m_ItemName = nullptr;
    UIText* m_ItemTimeText = nullptr;
    UIText* m_AddText = nullptr;
    std::vector<Node*> m_ItemOutLineImg;
    std::vector<Node*> m_DisplayPoint;
    // One picture per buff, for both packs' icons.
    std::vector<std::string> m_ItemSprite;
    std::vector<UIImage*> m_ItemIcon;
    std::vector<Color> m_BackGroundColor;

    std::string strName = "Name";
    std::string strPrice = "Price";
    std::string strScript = "Script";
    std::string strTimer = "Timer";
    std::string m_BuffShop = "BuffShop";

  private:
    void OnPack0() { OnSelectItemCountButton(ItemBuyCountType::x10); }
    void OnPack1() { OnSelectItemCountButton(ItemBuyCountType::x20); }
    void OnBuyPressed();
    void OnExitPressed();
    std::string Text(int index, const std::string& column) const;

    std::vector<CSVReader::Row> m_ItemDetail;
    std::string m_strCatalogue;
    BuffItemType m_BuffItemType = BuffItemType::Orbit_trajectory;
    ItemBuyCountType m_ItemBuyCountType = ItemBuyCountType::x10;
    int m_iPrice = 0;
    bool m_bInit = false;
};
