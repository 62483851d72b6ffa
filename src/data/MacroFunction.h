#pragma once
// Small math and screen helpers, single precision. The products are kept in the order the game was
// tuned with ((Pixel * 0.01) * 0.5 and so on), so results match to the last bit.

#include "engine/Math.h"

class MacroFunction
{
  public:
    // t is not clamped.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // Point at t of the quadratic Bezier curve through control points a, b, c.
    static Vector2 QuadraticCurve(Vector2 a, Vector2 b, Vector2 c, float t);
    // Direction from vStart to vEnd in degrees, counter-clockwise from +x.
    static float GetAngle(Vector2 vStart, Vector2 vEnd);
    // Rotates the x, y of vLookat by fAngle degrees counter-clockwise; z is dropped.
    static Vector2 OnCalculationVecRot(float fAngle, Vector3 vLookat);
    // Half of a pixel length in world units (100 pixels per unit).
    static float OnRealPixelSize(float Pixel);
    static float OnRealScreenPixelSizeWidth();
    static float OnRealScreenPixelSizeHeight();
    // World position to a canvas of screen size with world (0, 0) at its centre.
    static Vector2 WorldPositionToCanvasPos(Vector2 ObjectPos);
};
