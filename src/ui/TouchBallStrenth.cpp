/*
 * Stores a world point and moves the marker's pivot onto it at once, then again in each
 * LateUpdate.
 */
#include "ui/TouchBallStrenth.h"

#include "engine/Node.h"
#include "engine/ui/UIRect.h"
#include "ui/CanvasPlacement.h"

TS_REGISTER(TouchBallStrenth, UIManager,
            [](TypeBuilder<TouchBallStrenth>& t)
            { t.Field("m_CirclePower", &TouchBallStrenth::m_CirclePower); })

void TouchBallStrenth::SetWorldPosition(Vector2 world)
{
    m_vWorldPosition = world;
    m_bFollowWorld = true;
    FollowWorldPosition();
}

void TouchBallStrenth::LateUpdate()
{
    if (m_bFollowWorld)
    {
        FollowWorldPosition();
    }
}

void TouchBallStrenth::FollowWorldPosition()
{
    // SetWorldPosition can be called before Start has filled m_RectTransform, so the rectangle is
    // then fetched from the node.
    UIRect* rect = m_RectTransform != nullptr ? m_RectTransform : GetNode()->GetComponent<UIRect>();
    if (rect != nullptr)
    {
        CanvasPlacement::MovePivotToWorld(*rect, m_vWorldPosition, m_Placed);
    }
}
