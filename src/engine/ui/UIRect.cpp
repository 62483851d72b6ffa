/*
 * Turns anchors, pivot, size and the node's local position and scale into a rectangle, computed
 * afresh on each request. A query climbs from the node to its canvas, then comes back down,
 * feeding each placement to the next child. Screen queries multiply that result by the canvas's
 * scale factor. Setters for the layout fields also mark the node as moved.
 */
#include "engine/ui/UIRect.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"

TS_REGISTER(UIRect, Behaviour,
            [](TypeBuilder<UIRect>& t)
            {
                t.Field("anchorMin", &UIRect::m_vAnchorMin)
                    .Field("anchorMax", &UIRect::m_vAnchorMax)
                    .Field("pivot", &UIRect::m_vPivot)
                    .Field("size", &UIRect::m_vSize);
            })

Canvas* UIRect::GetCanvas() const
{
    return GetNode()->GetComponentInParent<Canvas>();
}

UIRect::Placement UIRect::PlaceIn(const Node* node, const Placement& parent)
{
    return PlaceIn(node, node->GetComponent<UIRect>(), parent);
}

// Without a rectangle the node counts as a zero-sized point anchored at its parent's centre, so
// its children still get a placement.
UIRect::Placement UIRect::PlaceIn(const Node* node, const UIRect* r, const Placement& parent)
{
    const Vector2 anchorMin = r != nullptr ? r->m_vAnchorMin : Vector2{0.5f, 0.5f};
    const Vector2 anchorMax = r != nullptr ? r->m_vAnchorMax : Vector2{0.5f, 0.5f};
    const Vector2 pivot = r != nullptr ? r->m_vPivot : Vector2{0.5f, 0.5f};
    const Vector2 sizeDelta = r != nullptr ? r->m_vSize : Vector2{0.0f, 0.0f};
    const Vector2 ps = parent.rect.Size();
    const Vector2 lo = parent.rect.min + Vector2::Scale(anchorMin, ps);
    const Vector2 hi = parent.rect.min + Vector2::Scale(anchorMax, ps);
    const Vector3 own = node->LocalScale();
    const Vector3 local = node->LocalPosition();
    // Only the size is multiplied by the inherited scale; the anchor span comes from the parent's
    // rectangle, which already has it. In a 1000 by 600 parent at the origin, centred anchors and
    // size 100 by 100 at scale 1 give a minimum of (450, 250).
    const Vector2 size = Vector2::Scale((hi - lo) + Vector2::Scale(sizeDelta, parent.scale), {own.x, own.y});
    const Vector2 anchorRef = lo + Vector2::Scale(hi - lo, pivot);
    const Vector2 at = anchorRef + Vector2::Scale({local.x, local.y}, parent.scale);
    Placement placed;
    placed.rect.min = at - Vector2::Scale(pivot, size);
    placed.rect.max = placed.rect.min + size;
    placed.scale = Vector2::Scale(parent.scale, {own.x, own.y});
    return placed;
}

namespace
{
// A node's rectangle on its canvas and the scale its children inherit: up the chain of
// rectangles to the canvas (or the first node without one), then placed on the way down.
UIRect::Placement Place(const Node* node)
{
    constexpr size_t kDepth = 32;
    const Node* chain[kDepth];
    size_t depth = 0;
    const Node* n = node;
    UIRect::Placement placed;
    while (true)
    {
        if (const Canvas* own = n->GetComponent<Canvas>())
        {
            placed.rect = {{0.0f, 0.0f}, own->Size()};
            break;
        }
        // Checked before the store, so the array cannot overflow; `n` is not in the chain yet, and
        // its own placement becomes the parent of the last stored node.
        if (depth == kDepth)
        {
            placed = Place(n); // deeper than any layout we build: carry on from here
            break;
        }
        chain[depth++] = n;
        const Node* up = n->Parent();
        if (up == nullptr || (up->GetComponent<UIRect>() == nullptr && up->GetComponent<Canvas>() == nullptr))
        {
            // Laid out in the whole canvas (when there is one above).
            if (const Canvas* canvas = n->GetComponentInParent<Canvas>())
            {
                placed.rect = {{0.0f, 0.0f}, canvas->Size()};
            }
            break;
        }
        n = up;
    }
    // The chain was filled from the child upwards, so it is emptied from the end: parents first,
    // `node` last.
    while (depth > 0)
    {
        placed = UIRect::PlaceIn(chain[--depth], placed);
    }
    return placed;
}
} // namespace

CanvasRect UIRect::Rect() const
{
    return Place(GetNode()).rect;
}

CanvasRect UIRect::ScreenRect() const
{
    CanvasRect r = Rect();
    Canvas* canvas = GetCanvas();
    const float s = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return {r.min * s, r.max * s};
}

bool UIRect::ContainsScreenPoint(Vector2 screen) const
{
    return ScreenRect().Contains(screen);
}

// `field` is one of this object's own layout vectors. The node may still be null here, and then
// the value is stored without marking anything.
void UIRect::Set(Vector2& field, Vector2 value)
{
    field = value;
    if (const Node* node = GetNode())
    {
        node->MarkUIMoved();
    }
}

Vector2 UIRect::AnchoredPosition() const
{
    return GetNode()->LocalPosition().XY();
}

void UIRect::SetAnchoredPosition(Vector2 p)
{
    // Depth is read back first because only x and y belong to the layout.
    Vector3 l = GetNode()->LocalPosition();
    GetNode()->SetLocalPosition({p.x, p.y, l.z});
}
