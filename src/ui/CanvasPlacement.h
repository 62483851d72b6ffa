#pragma once
// Between the world and a screen canvas. The launcher's elements live on a canvas but belong to world
// points (the barrel's axis, the press point): each frame they go through the main camera to screen
// pixels, then to canvas units, so they stay on their world point while the camera pans and zooms.

#include "engine/Math.h"

#include <optional>

class Camera;
class Canvas;
class Node;
class UIRect;

// What an element's last placement on its world point was made from: the camera's answer, the
// canvas, and the layout of every node from the element up to its canvas. When the last placement
// moved nothing and all of it is still the same, the next one would move nothing either.
struct PivotMemo
{
    struct Link
    {
        const Node* node = nullptr;
        const UIRect* rect = nullptr;
        Vector2 anchorMin, anchorMax, pivot, size;
        Vector3 position, scale;
    };
    static constexpr int kDepth = 8;
    Link chain[kDepth];
    int depth = 0; // the element's node first, its canvas's node last
    const Camera* camera = nullptr;
    const Canvas* canvas = nullptr;
    Vector2 at; // the world point on the canvas
    Vector2 canvasSize;
    bool settled = false;
};

class CanvasPlacement
{
  public:
    // Where the rectangle's pivot lies on its canvas, in canvas units.
    static Vector2 PivotOf(const UIRect& rect);
    // Moves the node so that its pivot lies on the canvas point (the parents' scales undone).
    static void MovePivotTo(UIRect& rect, Vector2 canvasPoint);
    // None without a main camera or a canvas above the rectangle.
    static std::optional<Vector2> WorldToCanvas(const UIRect& rect, Vector2 world);
    static std::optional<Vector2> CanvasToWorld(const UIRect& rect, Vector2 canvasPoint);
    // Puts the rectangle's pivot on the world point; false when there is no camera or canvas.
    static bool MovePivotToWorld(UIRect& rect, Vector2 world);
    // The same each frame for an element that follows its world point: nothing is worked out again
    // while the memo shows that it would not move.
    static bool MovePivotToWorld(UIRect& rect, Vector2 world, PivotMemo& memo);
};
