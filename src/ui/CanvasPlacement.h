#pragma once
// Between the world and a screen canvas. The launcher's elements live on a canvas but belong to world
// points (the barrel's axis, the press point): each frame they go through the main camera to screen
// pixels, then to canvas units, so they stay on their world point while the camera pans and zooms.

#include "engine/Math.h"

#include <optional>

class UIRect;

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
};
