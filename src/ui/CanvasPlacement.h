#pragma once
// Between the world and a screen canvas. The launcher's elements live on a canvas but belong to world
// points (the barrel's axis, the press point): each frame they go through the main camera to screen
// pixels, then to canvas units, so they stay on their world point while the camera pans and zooms.

#include "engine/Math.h"
#include "engine/ui/UIRect.h"

#include <optional>

class Camera;
class Canvas;
class Node;

// What an element's last placement on its world point was made from and where it left the element.
// The element's node's transform version stands for the positions, scales and parents from it up
// to its canvas (its world is read when noted, so any change of them shows); the rectangles on that
// chain are compared field by field. While all of that holds, the parent's noted layout places the
// element without climbing the chain again, and when the view and the world point are the same too
// and placing it there again was seen to move nothing (looked at on the first such frame), nothing
// is done.
struct PivotMemo
{
    // All that the world point's place on the canvas and the canvas's size are worked out from.
    struct View
    {
        const Camera* camera = nullptr;
        Vector3 cameraAt;
        float cameraSize = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        Vector2 reference;
        float match = 0.0f;
        int fitInside = 0;
        Vector2 world;
    };
    struct Link
    {
        const UIRect* rect = nullptr;
        Vector2 anchorMin, anchorMax, pivot, size;
    };
    static constexpr int kDepth = 8;
    Link chain[kDepth]; // the element's rectangle first, the one just below the canvas last
    int depth = 0;      // 0: nothing noted
    const Node* canvasNode = nullptr;
    const Canvas* canvas = nullptr;
    unsigned version = 0;
    // The UI tree's version when the chain's nodes were last seen holding these rectangles and no
    // canvas: while it holds, no behaviour came or went on them, and only the fields are compared.
    unsigned uiTree = 0;
    Vector2 canvasSize;
    UIRect::Placement parent; // where the element's parent lies on the canvas
    Vector2 parentScale;      // the scales between the element and its canvas
    Vector2 at;               // the world point on the canvas, at the last placement
    View view;                // what `at` and the canvas size were worked out from
    bool still = false;       // placing the element on `at` again was seen to move nothing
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
