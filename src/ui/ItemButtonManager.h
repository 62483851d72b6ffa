#pragma once
// One slot of the skin shop: the product picture, its value, the buy / use button and the "in use"
// mark, for the row of each catalogue the slot was given.

#include "data/BallStruct.h"
#include "data/CSVReader.h"
#include "data/LauncherStruct.h"
#include "data/PetStruct.h"
#include "engine/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

class Node;
class UIButton;
class UIImage;
class UIText;

class ItemButtonManager : public Behaviour
{
    TS_BEHAVIOUR(ItemButtonManager)
  public:
    void OnInitBallItem(const BallStruct& item);
    void OnInitLaunchItem(const LauncherStruct& item);
    void OnInitPetItem(const PetStruct& item);
    void OnDisPlayItem(ShopType DisplayShopType);
    void OnBuyItem();
    void OnItemSpriteButtonClick();
    void OnChangePurchaseText();

    ShopType GetShopType() const { return m_ShopType; }
    // The item type this slot shows on its current tab, or -1 without a row there.
    int ShownType() const;
    bool HasRow(ShopType tab) const;
    const std::optional<BallStruct>& Ball() const { return m_BallStruct; }
    const std::optional<LauncherStruct>& Launcher() const { return m_LauncherStruct; }
    // What the buy button shows: 0 buy, 1 owned, 2 in use.
    int ButtonLook() const { return m_iButtonLook; }

    // Parts of this button's own tree.
    UIButton* m_ItemBuyButton = nullptr;
    UIButton* m_ProductSpriteButton = nullptr;
    UIImage* m_ItemWindowImg = nullptr;
    UIImage* m_ItemImg = nullptr;
    std::vector<std::string> m_WindowSprite; // [0] launcher, [1] ball, [2] pet
    UIText* m_ItemPrice = nullptr;
    Node* m_PriceObject = nullptr; // the price with its gold coin
    UIText* m_ItemScript = nullptr;
    UIText* m_ItemScriptCaption = nullptr; // "Power" or "Weight" beside the value
    UIText* m_PetNameText = nullptr;
    UIText* m_StateText = nullptr;         // "Use" / "In use" on an owned item's button
    std::vector<std::string> m_ButtonImgs; // [0] buy, [1] owned, [2] in use
    Node* m_SelectImg = nullptr;
    bool m_bInitBall = false;
    bool m_bInitLaunch = false;
    bool m_bInitPet = false;
    std::string ItemPath = "Product/";
    std::string m_PurchaseWindow = "Purchase";

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void SetButtonLook(int look, bool priceShown);
    void RefreshAllSlots() const;

    std::optional<BallStruct> m_BallStruct;
    std::optional<LauncherStruct> m_LauncherStruct;
    std::optional<PetStruct> m_PetStruct;
    ShopType m_ShopType = ShopType::BallType;
    int m_iButtonLook = 0;
    bool m_bHooked = false;
};
