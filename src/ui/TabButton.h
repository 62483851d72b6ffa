#pragma once
// One tab of the skin shop: shows its kind of item in the panel, lights itself and dims the others.

#include "ui/UIManager.h"

#include <string>
#include <vector>

class ItemPanel;
class ItemShopWindow;
class UIButton;
class UIImage;

class TabButton : public UIManager
{
    TS_BEHAVIOUR(TabButton)
  public:
    void OnBallItemClick();
    void OnChangeTabImg(int Idx);
    ShopType GetShopType() const { return m_ShopType; }

    // On this node, and the shop window this tab sits in with its panel and the other tabs: one tree.
    UIButton* m_Button = nullptr;
    UIImage* m_TabImg = nullptr;
    std::vector<std::string> m_TabSprite; // [0] selected, [1] not selected
    ShopType m_ShopType = ShopType::BallType;
    ItemPanel* m_ItemPanel = nullptr;
    std::vector<TabButton*> m_OtherTab;
    ItemShopWindow* m_ItemShopWindow = nullptr;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
};
