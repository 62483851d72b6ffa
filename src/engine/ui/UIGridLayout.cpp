/*
 * Places a node's active children in rows, left to right and top to bottom, centring the grid's
 * coordinates on the node's own rectangle. The column count is settled first, since both the
 * optional width fit and each cell's position depend on it. Height is never changed, so extra rows
 * run past the bottom edge.
 */
#include "engine/ui/UIGridLayout.h"

#include "engine/Node.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(UIGridLayout, Behaviour,
            [](TypeBuilder<UIGridLayout>& t)
            {
                t.Field("cellSize", &UIGridLayout::m_vCellSize)
                    .Field("spacing", &UIGridLayout::m_vSpacing)
                    .Field("padding", &UIGridLayout::m_vPadding)
                    .Field("columns", &UIGridLayout::m_iColumns)
                    .Field("fitContent", &UIGridLayout::m_bFitContent);
            })

void UIGridLayout::Layout()
{
    Node* node = GetNode();
    UIRect* rect = node->GetComponent<UIRect>();
    if (rect == nullptr)
    {
        return;
    }
    int active = 0;
    for (size_t i = 0; i < node->ChildCount(); ++i)
    {
        active += node->Child(i)->ActiveSelf() ? 1 : 0;
    }
    const float stepX = m_vCellSize.x + m_vSpacing.x;
    const float stepY = m_vCellSize.y + m_vSpacing.y;
    int columns = m_iColumns;
    // Must run before the size is read below. With cell 100, spacing 20, padding 10 and two active
    // children of three columns, the width becomes 20 + 2 * 120 - 20 = 240.
    if (m_bFitContent && columns > 0)
    {
        const int used = std::min(columns, std::max(1, active));
        rect->m_vSize.x = m_vPadding.x * 2.0f + static_cast<float>(used) * stepX - m_vSpacing.x;
    }
    const Vector2 size = rect->m_vSize;
    if (columns <= 0)
    {
        // The added spacing offsets the gap the last column lacks: width 380 gives (380 - 20 + 20)
        // / 120, so 3 columns.
        columns =
            std::max(1, static_cast<int>(std::floor((size.x - 2.0f * m_vPadding.x + m_vSpacing.x) / stepX)));
    }
    // Children are placed relative to our pivot, with their own anchors at our centre.
    const Vector2 pivotOffset{(0.5f - rect->m_vPivot.x) * size.x, (0.5f - rect->m_vPivot.y) * size.y};
    const float left = -size.x * 0.5f + m_vPadding.x + m_vCellSize.x * 0.5f + pivotOffset.x;
    const float top = size.y * 0.5f - m_vPadding.y - m_vCellSize.y * 0.5f + pivotOffset.y;
    int k = 0;
    for (size_t i = 0; i < node->ChildCount(); ++i)
    {
        Node* child = node->Child(i);
        if (!child->ActiveSelf())
        {
            continue;
        }
        const int col = k % columns;
        const int row = k / columns;
        const Vector3 l = child->LocalPosition();
        child->SetLocalPosition(
            {left + static_cast<float>(col) * stepX, top - static_cast<float>(row) * stepY, l.z});
        if (UIRect* cr = child->GetComponent<UIRect>())
        {
            cr->SetAnchorMin({0.5f, 0.5f});
            cr->SetAnchorMax({0.5f, 0.5f});
            cr->SetPivot({0.5f, 0.5f});
            cr->SetSizeDelta(m_vCellSize);
        }
        // Counts placed children only, so hidden ones leave no hole.
        ++k;
    }
}
