#include "ui/ScreenCover.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

TS_REGISTER(ScreenCover, Behaviour, [](TypeBuilder<ScreenCover>&) {})

void ScreenCover::Cover()
{
    UIRect* rect = GetNode()->GetComponent<UIRect>();
    Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr)
    {
        return;
    }
    // Centred on the parent, then moved and sized by what the parents' layout and scales make of it.
    const Vector2 screen = canvas->Size();
    rect->m_vAnchorMin = {0.5f, 0.5f};
    rect->m_vAnchorMax = {0.5f, 0.5f};
    rect->m_vPivot = {0.5f, 0.5f};
    rect->SetSizeDelta(screen);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    const CanvasRect at = rect->Rect();
    const Vector2 scale{at.Size().x / screen.x, at.Size().y / screen.y};
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f))
    {
        return; // a parent scaled to nothing shows nothing to cover
    }
    // The node's own scale sizes it but does not move it.
    const Vector3 own = GetNode()->LocalScale();
    const Vector2 off = screen * 0.5f - at.Center();
    rect->SetSizeDelta({screen.x / scale.x, screen.y / scale.y});
    rect->SetAnchoredPosition({off.x * own.x / scale.x, off.y * own.y / scale.y});
}
