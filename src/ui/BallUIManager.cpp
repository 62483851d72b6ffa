/*
 * Keeps a UI element's pivot on a world point: SetWorldPosition stores the point and places the
 * element at once, and LateUpdate repeats the placing each frame from then on.
 */
#include "ui/BallUIManager.h"

#include "engine/Node.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "ui/CanvasPlacement.h"

TS_REGISTER(BallUIManager, UIManager,
            [](TypeBuilder<BallUIManager>& t) { t.Field("m_UIImg", &BallUIManager::m_UIImg); })

void BallUIManager::SetWorldPosition(Vector2 world)
{
    m_vWorldPosition = world;
    m_bFollowWorld = true;
    FollowWorldPosition();
}

void BallUIManager::LateUpdate()
{
    // Until a world point has been given, the element stays where its layout put it.
    if (m_bFollowWorld)
    {
        FollowWorldPosition();
    }
}

void BallUIManager::FollowWorldPosition()
{
    // The rectangle is fetched before the first frame; the launch input may place us earlier.
    UIRect* rect = m_RectTransform != nullptr ? m_RectTransform : GetNode()->GetComponent<UIRect>();
    if (rect != nullptr)
    {
        CanvasPlacement::MovePivotToWorld(*rect, m_vWorldPosition, m_Placed);
    }
}
