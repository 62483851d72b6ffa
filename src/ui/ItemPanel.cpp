/*
 * Fills the shop's slots from the three catalogues and switches them between tabs. OnInitUI
 * gathers the slots under the grid, reads the usable rows and hands row i of each catalogue to
 * slot i, so one slot can carry a launcher, a ball and a pet. OnSelectItem then sizes the scroll
 * content for the tab's row count and has each slot draw that tab. Slots call back into
 * OnChangePurchaseText after a press.
 */
#include "ui/ItemPanel.h"

#include "data/BallStruct.h"
#include "data/LauncherStruct.h"
#include "data/PetStruct.h"
#include "engine/Node.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "pets/PetManager.h"
#include "ui/ItemButtonManager.h"
#include "world/StageContext.h"

#include <algorithm>

TS_REGISTER(ItemPanel, UIManager,
            [](TypeBuilder<ItemPanel>& t)
            {
                t.Field("m_GridRectTransform", &ItemPanel::m_GridRectTransform)
                    .Field("m_ScrollView", &ItemPanel::m_ScrollView)
                    .Field("m_Scrollx", &ItemPanel::m_Scrollx);
            })

void ItemPanel::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    m_BallItemData = CSVReader::Read(kBallItem);
    m_LaunchItemData = CSVReader::Read(kLaunchItem);
    // Cleared so that running this again does not list the same slots twice.
    m_ItemButtonManager.clear();
    if (m_GridRectTransform != nullptr)
    {
        Node* grid = m_GridRectTransform->GetNode();
        m_Grid = grid->GetComponent<UIGridLayout>();
        // Child order in the grid decides which row a slot gets; children without an
        // ItemButtonManager are passed over.
        for (size_t i = 0; i < grid->ChildCount(); ++i)
        {
            if (auto* slot = grid->Child(i)->GetComponent<ItemButtonManager>())
            {
                m_ItemButtonManager.push_back(slot);
            }
        }
    }
    OnScrollSize(static_cast<int>(m_ItemButtonManager.size()));

    // Rows the game cannot use (a missing or negative price, an unknown item) are named in the log
    // and left out; the rest keep their order.
    std::vector<BallStruct> balls;
    for (size_t r = 0; r < m_BallItemData.size(); ++r)
    {
        // The row number passed on counts from 1, while r counts from 0.
        if (auto ball = BallStruct::FromRow(m_BallItemData[r], kBallItem, static_cast<int>(r) + 1))
        {
            balls.push_back(*ball);
        }
    }
    std::vector<LauncherStruct> launchers;
    for (size_t r = 0; r < m_LaunchItemData.size(); ++r)
    {
        if (auto launcher =
                LauncherStruct::FromRow(m_LaunchItemData[r], kLaunchItem, static_cast<int>(r) + 1))
        {
            launchers.push_back(*launcher);
        }
    }
    std::vector<PetStruct> pets;
    // Pet rows come from the pet manager; without one the list stays empty and the slots hide on
    // that tab.
    if (StageContext::Pets() != nullptr)
    {
        const auto& rows = StageContext::Pets()->PetItemData();
        for (size_t r = 0; r < rows.size(); ++r)
        {
            if (auto pet = PetStruct::FromRow(rows[r], StageContext::Pets()->CatalogueName(),
                                              static_cast<int>(r) + 1))
            {
                pets.push_back(*pet);
            }
        }
    }
    m_iBallRows = static_cast<int>(balls.size());
    m_iLaunchRows = static_cast<int>(launchers.size());
    m_iPetRows = static_cast<int>(pets.size());
    // With 8 slots and 5 balls, slots 0 to 4 get a ball and slots 5 to 7 hide on the ball tab.
    for (size_t i = 0; i < m_ItemButtonManager.size(); ++i)
    {
        ItemButtonManager* slot = m_ItemButtonManager[i];
        if (i < balls.size())
        {
            slot->OnInitBallItem(balls[i]);
        }
        if (i < launchers.size())
        {
            slot->OnInitLaunchItem(launchers[i]);
        }
        if (i < pets.size())
        {
            slot->OnInitPetItem(pets[i]);
        }
    }
    // Draws the slots only if m_ShopType holds another tab beforehand, since OnSelectItem returns
    // early for the current one. It must come after the rows are handed out.
    OnSelectItem(ShopType::LanuchType);
}

int ItemPanel::RowCount(ShopType tab) const
{
    switch (tab)
    {
    case ShopType::LanuchType:
        return m_iLaunchRows;
    case ShopType::BallType:
        return m_iBallRows;
    case ShopType::PetType:
        return m_iPetRows;
    }
    return 0;
}

void ItemPanel::OnScrollSize(int Idx)
{
    if (m_GridRectTransform == nullptr)
    {
        return;
    }
    const Vector2 cell = m_Grid != nullptr ? m_Grid->m_vCellSize : Vector2{0.0f, 0.0f};
    const Vector2 spacing = m_Grid != nullptr ? m_Grid->m_vSpacing : Vector2{0.0f, 0.0f};
    // Idx cells need Idx + 1 gaps, counting both ends: 5 cells of 200 with gaps of 20 give 120 +
    // 1000 = 1120. The width never drops below m_Scrollx.
    const float width =
        std::max(m_Scrollx, spacing.x * static_cast<float>(Idx + 1) + cell.x * static_cast<float>(Idx));
    const Vector2 size = m_GridRectTransform->SizeDelta();
    m_GridRectTransform->SetSizeDelta({width, size.y});
    if (m_Grid != nullptr)
    {
        // The padding supplies the outer gap counted in the width above.
        m_Grid->m_vPadding.x = spacing.x;
    }
    // A new tab starts at its first item: the content's centre sits half its width right of the
    // view's left edge.
    m_GridRectTransform->SetAnchoredPosition({width * 0.5f, m_GridRectTransform->AnchoredPosition().y});
}

void ItemPanel::OnSelectItem(ShopType shopType)
{
    // Choosing the open tab again keeps the scroll position.
    if (shopType == m_ShopType)
    {
        return;
    }
    m_ShopType = shopType;
    OnScrollSize(RowCount(shopType));
    for (ItemButtonManager* slot : m_ItemButtonManager)
    {
        slot->OnDisPlayItem(shopType);
    }
}

void ItemPanel::OnChangePurchaseText()
{
    // Refreshes buttons only; pictures and values stay as OnDisPlayItem left them.
    for (ItemButtonManager* slot : m_ItemButtonManager)
    {
        slot->OnChangePurchaseText();
    }
}

ItemButtonManager* ItemPanel::SlotOf(ShopType tab, int type) const
{
    for (ItemButtonManager* slot : m_ItemButtonManager)
    {
        // Finds items only on the tab the slots currently show; for another tab the result is
        // null.
        if (slot->GetShopType() == tab && slot->ShownType() == type)
        {
            return slot;
        }
    }
    return nullptr;
}
