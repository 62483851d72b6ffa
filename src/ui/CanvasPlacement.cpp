/*
 * Converts points between the 2D world and a screen canvas, and moves UI nodes so that their pivot
 * lies on such a point. A world point goes through the main camera to the screen and then through
 * the canvas to canvas units; CanvasToWorld runs the same path backwards. The placement with a
 * memo skips the move while the camera's answer, the canvas and the layout of the whole parent
 * chain are bitwise what they were when a placement last changed nothing.
 */
#include "ui/CanvasPlacement.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <cstring>

Vector2 CanvasPlacement::PivotOf(const UIRect& rect)
{
    // The pivot is a fraction of the rectangle's size: with min (100, 50), size (200, 80) and
    // pivot (0.5, 0.5) the result is (200, 90).
    const CanvasRect r = rect.Rect();
    return r.min + Vector2::Scale(rect.m_vPivot, r.Size());
}

void CanvasPlacement::MovePivotTo(UIRect& rect, Vector2 canvasPoint)
{
    // Local positions are in the parent's units: undo the scales between the node and its canvas.
    Vector2 parentScale{1.0f, 1.0f};
    // The walk starts at the parent and stops before the canvas's node, so neither the element's
    // own scale nor the canvas's scale is counted.
    for (const Node* up = rect.GetNode()->Parent(); up != nullptr && up->GetComponent<Canvas>() == nullptr;
         up = up->Parent())
    {
        parentScale = Vector2::Scale(parentScale, up->LocalScale().XY());
    }
    const Vector2 delta = canvasPoint - PivotOf(rect);
    Node* node = rect.GetNode();
    Vector3 local = node->LocalPosition();
    // With a combined parent scale of 2, a canvas distance of 30 becomes a local step of 15. An
    // axis scaled to zero cannot be moved by any local step, so it stays where it is instead of
    // dividing by zero.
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

namespace
{
template <class V> bool Same(const V& a, const V& b)
{
    // Bitwise: -0 and NaN count as changes.
    return std::memcmp(&a, &b, sizeof(V)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

bool Same(const PivotMemo::Link& l, const Node* n, const UIRect* r)
{
    // A null rect is compared as well, so a UIRect added to or taken from a node in the chain
    // counts as a change.
    if (l.node != n || l.rect != r || !Same(l.position, n->LocalPosition()) ||
        !Same(l.scale, n->LocalScale()))
    {
        return false;
    }
    return r == nullptr || (Same(l.anchorMin, r->m_vAnchorMin) && Same(l.anchorMax, r->m_vAnchorMax) &&
                            Same(l.pivot, r->m_vPivot) && Same(l.size, r->m_vSize));
}

// Everything from the element's node up to its canvas's node is as the memo has it.
bool StillAsNoted(const PivotMemo& m, const Node* node)
{
    const Node* n = node;
    for (int i = 0; i < m.depth; ++i, n = n->Parent())
    {
        // The canvas must sit at exactly the last noted link: one that appears lower down, or is
        // gone from the top, makes the memo stale.
        if (n == nullptr || !Same(m.chain[i], n, n->GetComponent<UIRect>()) ||
            (n->GetComponent<Canvas>() != nullptr) != (i == m.depth - 1))
        {
            return false;
        }
    }
    return true;
}

// False when the chain is deeper than the memo holds.
bool Note(PivotMemo& m, const Node* node)
{
    m.depth = 0;
    for (const Node* n = node; n != nullptr; n = n->Parent())
    {
        if (m.depth == PivotMemo::kDepth)
        {
            return false;
        }
        PivotMemo::Link& l = m.chain[m.depth++];
        const UIRect* r = n->GetComponent<UIRect>();
        // Cleared first so that a node without a UIRect keeps nothing from an earlier note.
        l = {};
        l.node = n;
        l.rect = r;
        l.position = n->LocalPosition();
        l.scale = n->LocalScale();
        if (r != nullptr)
        {
            l.anchorMin = r->m_vAnchorMin;
            l.anchorMax = r->m_vAnchorMax;
            l.pivot = r->m_vPivot;
            l.size = r->m_vSize;
        }
        if (n->GetComponent<Canvas>() != nullptr)
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool CanvasPlacement::MovePivotToWorld(UIRect& rect, Vector2 world, PivotMemo& memo)
{
    const Camera* camera = Camera::Main();
    const Canvas* canvas = rect.GetCanvas();
    if (camera == nullptr || canvas == nullptr)
    {
        memo.settled = false;
        return false;
    }
    const Vector2 at = canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
    const Vector2 canvasSize = canvas->Size();
    Node* node = rect.GetNode();
    // The check on the first link's rect keeps a memo from answering for another element. The
    // cheap comparisons come first and the walk up the chain last.
    if (memo.settled && memo.chain[0].rect == &rect && memo.camera == camera && memo.canvas == canvas &&
        Same(memo.at, at) && Same(memo.canvasSize, canvasSize) && StillAsNoted(memo, node))
    {
        return true;
    }
    const Vector3 before = node->LocalPosition();
    MovePivotTo(rect, at);
    memo.camera = camera;
    memo.canvas = canvas;
    memo.at = at;
    memo.canvasSize = canvasSize;
    // Settled only if this move left the position bitwise unchanged. A placement that did move the
    // node is therefore followed by at least one more full one, and a chain too deep for the memo,
    // or with no canvas, is worked out on each call.
    memo.settled = Same(before, node->LocalPosition()) && Note(memo, node);
    return true;
}
