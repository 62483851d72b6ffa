#include "ui/CanvasPlacement.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

Vector2 CanvasPlacement::PivotOf(const UIRect& rect)
{
    const CanvasRect r = rect.Rect();
    return r.min + Vector2::Scale(rect.m_vPivot, r.Size());
}

void CanvasPlacement::MovePivotTo(UIRect& rect, Vector2 canvasPoint)
{
    // Local positions are in the parent's units: undo the scales between the node and its canvas.
    Vector2 parentScale{1.0f, 1.0f};
    for (const Node* up = rect.GetNode()->Parent(); up != nullptr && up->GetComponent<Canvas>() == nullptr;
         up = up->Parent())
    {
        parentScale = Vector2::Scale(parentScale, up->LocalScale().XY());
    }
    const Vector2 delta = canvasPoint - PivotOf(rect);
    Node* node = rect.GetNode();
    Vector3 local = node->LocalPosition();
    local.x += parentScale.x != 0.0f ? delta.x / parentScale.x : 0.0f;
    local.y += parentScale.y != 0.0f ? delta.y / parentScale.y : 0.0f;
    node->SetLocalPosition(local);
}

std::optional<Vector2> CanvasPlacement::WorldToCanvas(const UIRect& rect, Vector2 world)
{
    const Camera* camera = Camera::Main();
    const Canvas* canvas = rect.GetCanvas();
    if (camera == nullptr || canvas == nullptr)
    {
        return std::nullopt;
    }
    return canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
}

std::optional<Vector2> CanvasPlacement::CanvasToWorld(const UIRect& rect, Vector2 canvasPoint)
{
    const Camera* camera = Camera::Main();
    const Canvas* canvas = rect.GetCanvas();
    if (camera == nullptr || canvas == nullptr)
    {
        return std::nullopt;
    }
    return camera->ScreenToWorldPoint(canvas->CanvasToScreen(canvasPoint));
}

bool CanvasPlacement::MovePivotToWorld(UIRect& rect, Vector2 world)
{
    const std::optional<Vector2> at = WorldToCanvas(rect, world);
    if (!at)
    {
        return false;
    }
    MovePivotTo(rect, *at);
    return true;
}
