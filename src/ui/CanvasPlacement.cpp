#include "ui/CanvasPlacement.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <cstring>

namespace
{
template <class V> bool Same(const V& a, const V& b)
{
    // Bitwise: -0 and NaN count as changes.
    return std::memcmp(&a, &b, sizeof(V)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// Where a rectangle's pivot lies, from where it was laid out.
Vector2 PivotIn(const CanvasRect& r, Vector2 pivot)
{
    return r.min + Vector2::Scale(pivot, r.Size());
}

// The scales between the node and its canvas.
Vector2 ParentScale(const Node& node)
{
    Vector2 scale{1.0f, 1.0f};
    for (const Node* up = node.Parent(); up != nullptr && up->GetComponent<Canvas>() == nullptr;
         up = up->Parent())
    {
        scale = Vector2::Scale(scale, up->LocalScale().XY());
    }
    return scale;
}

// The local position that moves the pivot by `delta` canvas units: local positions are in the
// parent's units.
Vector3 Shifted(Vector3 local, Vector2 delta, Vector2 parentScale)
{
    local.x += parentScale.x != 0.0f ? delta.x / parentScale.x : 0.0f;
    local.y += parentScale.y != 0.0f ? delta.y / parentScale.y : 0.0f;
    return local;
}
} // namespace

Vector2 CanvasPlacement::PivotOf(const UIRect& rect)
{
    return PivotIn(rect.Rect(), rect.m_vPivot);
}

void CanvasPlacement::MovePivotTo(UIRect& rect, Vector2 canvasPoint)
{
    Node* node = rect.GetNode();
    node->SetLocalPosition(Shifted(node->LocalPosition(), canvasPoint - PivotOf(rect), ParentScale(*node)));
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

namespace
{
[[gnu::always_inline]] inline bool SameFields(const PivotMemo::Link& l, const UIRect& r)
{
    return Same(l.anchorMin, r.m_vAnchorMin) && Same(l.anchorMax, r.m_vAnchorMax) &&
           Same(l.pivot, r.m_vPivot) && Same(l.size, r.m_vSize);
}

// The chain from the node up to its canvas is as the memo has it: no node moved, scaled or changed
// its parent (the version), every rectangle is the same one with the same fields, the same canvas.
bool StillAsNoted(PivotMemo& m, const Node& node)
{
    if (m.depth == 0 || node.TransformVersion() != m.version)
    {
        return false;
    }
    if (m.uiTree == Node::UITreeVersion())
    {
        // No behaviour came or went anywhere since the chain was last looked at: the same rectangles
        // on the same nodes, none of them a canvas. Their fields are public, so they are compared.
        for (int i = 0; i < m.depth; ++i)
        {
            if (!SameFields(m.chain[i], *m.chain[i].rect))
            {
                return false;
            }
        }
        return true;
    }
    const Node* n = &node;
    for (int i = 0; i < m.depth; ++i, n = n->Parent())
    {
        const PivotMemo::Link& l = m.chain[i];
        const UIRect* r = n != nullptr ? n->GetComponent<UIRect>() : nullptr;
        if (r == nullptr || r != l.rect || n->GetComponent<Canvas>() != nullptr || !SameFields(l, *r))
        {
            return false;
        }
    }
    if (n == nullptr || n != m.canvasNode || n->GetComponent<Canvas>() != m.canvas)
    {
        return false;
    }
    m.uiTree = Node::UITreeVersion();
    return true;
}

PivotMemo::View ViewOf(const Camera& camera, const Canvas& canvas, Vector2 world)
{
    PivotMemo::View v;
    v.camera = &camera;
    v.cameraAt = camera.GetNode()->Position();
    v.cameraSize = camera.OrthographicSize();
    v.screenWidth = Screen::Width();
    v.screenHeight = Screen::Height();
    v.reference = canvas.m_vReferenceResolution;
    v.match = canvas.m_fMatchWidthOrHeight;
    v.fitInside = canvas.m_bFitInside ? 1 : 0;
    v.world = world;
    return v;
}

bool SameView(const PivotMemo::View& a, const PivotMemo::View& b)
{
    return a.camera == b.camera && Same(a.cameraAt, b.cameraAt) && Same(a.cameraSize, b.cameraSize) &&
           a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight &&
           Same(a.reference, b.reference) && Same(a.match, b.match) && a.fitInside == b.fitInside &&
           Same(a.world, b.world);
}

// Where MovePivotTo puts the node for the canvas point, with the parent's layout from the memo.
Vector3 NotedMove(const Node& node, const UIRect& rect, const PivotMemo& m, Vector2 at)
{
    const Vector2 pivot = PivotIn(UIRect::PlaceIn(&node, &rect, m.parent).rect, rect.m_vPivot);
    return Shifted(node.LocalPosition(), at - pivot, m.parentScale);
}

// False when the chain is deeper than the memo holds or a node on it has no rectangle: such an
// element is placed in full every time.
bool Note(PivotMemo& m, const Node& node, const UIRect& rect, const Canvas& canvas, Vector2 canvasSize)
{
    m.depth = 0;
    const Node* nodes[PivotMemo::kDepth];
    int depth = 0;
    const Node* n = &node;
    for (; n != nullptr && n->GetComponent<Canvas>() == nullptr; n = n->Parent())
    {
        const UIRect* r = n->GetComponent<UIRect>();
        if (r == nullptr || depth == PivotMemo::kDepth)
        {
            return false;
        }
        nodes[depth] = n;
        m.chain[depth++] = {r, r->m_vAnchorMin, r->m_vAnchorMax, r->m_vPivot, r->m_vSize};
    }
    if (n == nullptr || n->GetComponent<Canvas>() != &canvas || depth == 0 || m.chain[0].rect != &rect)
    {
        return false;
    }
    // Laid out down from the canvas, as a rectangle's own lookup does.
    UIRect::Placement placed;
    placed.rect = {{0.0f, 0.0f}, canvasSize};
    for (int i = depth - 1; i >= 1; --i)
    {
        placed = UIRect::PlaceIn(nodes[i], m.chain[i].rect, placed);
    }
    m.parent = placed;
    m.parentScale = ParentScale(node);
    m.canvasNode = n;
    m.canvas = &canvas;
    m.canvasSize = canvasSize;
    m.depth = depth;
    return true;
}
} // namespace

namespace
{
// The canvas's size hangs on the screen and the canvas's scaling alone.
bool SameCanvasShape(const PivotMemo::View& a, const PivotMemo::View& b)
{
    return a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight &&
           Same(a.reference, b.reference) && Same(a.match, b.match) && a.fitInside == b.fitInside;
}
} // namespace

bool CanvasPlacement::MovePivotToWorld(UIRect& rect, Vector2 world, PivotMemo& memo)
{
    const Camera* camera = Camera::Main();
    const Node& node = *rect.GetNode();
    const bool noted = StillAsNoted(memo, node) && memo.chain[0].rect == &rect;
    const Canvas* canvas = noted ? memo.canvas : rect.GetCanvas();
    if (camera == nullptr || canvas == nullptr)
    {
        memo.depth = 0;
        return false;
    }
    // The same view gives the same canvas point and canvas size, bit for bit.
    const PivotMemo::View view = ViewOf(*camera, *canvas, world);
    Vector2 at = memo.at;
    if (noted && SameView(memo.view, view))
    {
        if (memo.still)
        {
            return true;
        }
        // Placed on this point last time: whether placing again moves it is seen now, not right
        // after each placement, which while the camera pans would be work thrown away every frame.
        const Vector3 again = NotedMove(node, rect, memo, at);
        if (Same(again, node.LocalPosition()))
        {
            memo.still = true;
            return true;
        }
        rect.GetNode()->SetLocalPosition(again);
    }
    else
    {
        at = canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
        // The noted size is the one for the noted view's screen and scaling.
        const Vector2 canvasSize =
            noted && SameCanvasShape(memo.view, view) ? memo.canvasSize : canvas->Size();
        if (noted && Same(memo.canvasSize, canvasSize))
        {
            if (memo.still && Same(memo.at, at))
            {
                memo.view = view;
                return true;
            }
            rect.GetNode()->SetLocalPosition(NotedMove(node, rect, memo, at));
        }
        else
        {
            MovePivotTo(rect, at);
            if (!Note(memo, node, rect, *canvas, canvasSize))
            {
                return true;
            }
        }
    }
    memo.at = at;
    memo.view = view;
    memo.still = false;
    // Read so the node is up to date: from here on any change above it or of it raises the version.
    static_cast<void>(node.Position());
    memo.version = node.TransformVersion();
    // The chain was looked at above, and only this node has moved since.
    memo.uiTree = Node::UITreeVersion();
    return true;
}
