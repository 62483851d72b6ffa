#pragma once
// The rectangle of a UI node, laid out inside its parent's rectangle (the canvas at the top):
// anchors (fractions of the parent), a pivot (fraction of itself) and a size added to the anchor
// span. The node's local position is the pivot's offset from the anchor point, in canvas units;
// its local scale scales the rectangle about the pivot, and everything below it.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class Canvas;

struct CanvasRect
{
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UIRect : public Behaviour
{
    TS_BEHAVIOUR(UIRect)
    TS_ENGINE_SLOT(UIRect)
  public:
    // Where the node lies on its canvas, in canvas units (bottom-left origin).
    CanvasRect Rect() const;
    Canvas* GetCanvas() const;
    // The rectangle in screen pixels.
    CanvasRect ScreenRect() const;

    // Where a node lies (canvas units) and the scale its children inherit.
    struct Placement
    {
        CanvasRect rect;
        Vector2 scale{1.0f, 1.0f};
    };
    // One step of the layout: `node` (with or without a UIRect) inside the placement its children's
    // parent gives. Walks from the canvas down use it to place a whole tree in one pass instead of
    // climbing the parent chain again for every node.
    static Placement PlaceIn(const Node* node, const Placement& parent);
    // The same with the node's rectangle (or null) already at hand.
    static Placement PlaceIn(const Node* node, const UIRect* rect, const Placement& parent);
    bool ContainsScreenPoint(Vector2 screen) const;

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 SizeDelta() const { return m_vSize; }
    // Layout changes go through these once the rectangle is in a tree: the UI event system keeps
    // the hit of a still pointer while nothing in the UI tree moved (Node::UILayoutVersion).
    void SetSizeDelta(Vector2 s) { Set(m_vSize, s); }
    void SetAnchorMin(Vector2 a) { Set(m_vAnchorMin, a); }
    void SetAnchorMax(Vector2 a) { Set(m_vAnchorMax, a); }
    void SetPivot(Vector2 p) { Set(m_vPivot, p); }

    Vector2 m_vAnchorMin{0.5f, 0.5f};
    Vector2 m_vAnchorMax{0.5f, 0.5f};
    Vector2 m_vPivot{0.5f, 0.5f};
    Vector2 m_vSize{100.0f, 100.0f};

  private:
    void Set(Vector2& field, Vector2 value);
};
