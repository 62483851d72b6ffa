#pragma once
// The skin shop's slots. Slot i carries the i-th row of every catalogue (launcher, ball and pet), so
// a tab change only tells every slot which of its rows to show; a slot with no row for the tab hides.

#include "data/CSVReader.h"
#include "ui/UIManager.h"

#include <vector>

class ItemButtonManager;
class UIGridLayout;
class UIScrollView;

class ItemPanel : public UIManager
{
    TS_BEHAVIOUR(ItemPanel)
  public:
    static constexpr const char* kName = "ItemMask";
    static constexpr const char* kBallItem = "Data/Item/BallItem";
    static constexpr const char* kLaunchItem = "Data/Item/LaunchItem";

    void OnSelectItem(ShopType shopType);
    void OnScrollSize(int Idx);
    void OnChangePurchaseText();

    ShopType CurrentTab() const { return m_ShopType; }
    const std::vector<ItemButtonManager*>& Slots() const { return m_ItemButtonManager; }
    // The slot showing this item on its tab, or null.
    ItemButtonManager* SlotOf(ShopType tab, int type) const;
    int RowCount(ShopType tab) const;

    std::vector<CSVReader::Row> m_BallItemData;
    std::vector<CSVReader::Row> m_LaunchItemData;
    // Parts of this panel's own tree: the grid and the item buttons on it.
    UIRect* m_GridRectTransform = nullptr;
    UIGridLayout* m_Grid = nullptr;
    UIScrollView* m_ScrollView = nullptr;
    std::vector<ItemButtonManager*> m_ItemButtonManager;
    float m_Scrollx = 1440.0f;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    ShopType m_ShopType = ShopType::BallType; // so that the first choice of launchers takes effect
    int m_iBallRows = 0;
    int m_iLaunchRows = 0;
    int m_iPetRows = 0;
};
