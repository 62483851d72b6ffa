/*
 * Holds stateless helpers for interpolation, angles and the step between pixels and world units.
 * The screen helpers read StaticData::Screen at each call, so their results follow its current
 * value.
 */
#include "data/MacroFunction.h"

#include "data/StaticData.h"

#include <cmath>

Vector2 MacroFunction::Lerp(Vector2 a, Vector2 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 MacroFunction::QuadraticCurve(Vector2 a, Vector2 b, Vector2 c, float t)
{
    // With a (0, 0), b (1, 2), c (2, 0) and t 0.5, the inner points are (0.5, 1) and (1.5, 1), and
    // the result is (1, 1).
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

float MacroFunction::GetAngle(Vector2 vStart, Vector2 vEnd)
{
    const Vector2 d = vEnd - vStart;
    // The factor is 180 / pi. Results lie between -180 and 180, so straight down is -90, not 270.
    return std::atan2(d.y, d.x) * 57.29578f;
}

Vector2 MacroFunction::OnCalculationVecRot(float fAngle, Vector3 vLookat)
{
    const float r = fAngle * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {vLookat.x * c - vLookat.y * s, vLookat.x * s + vLookat.y * c};
}

float MacroFunction::OnRealPixelSize(float Pixel)
{
    return Pixel * 0.01f * 0.5f;
}

float MacroFunction::OnRealScreenPixelSizeWidth()
{
    return StaticData::Screen.x * 0.01f * 0.5f;
}

float MacroFunction::OnRealScreenPixelSizeHeight()
{
    return StaticData::Screen.y * 0.01f * 0.5f;
}

Vector2 MacroFunction::WorldPositionToCanvasPos(Vector2 ObjectPos)
{
    const Vector2 screen = StaticData::Screen;
    // The quotient comes to 100 pixels per unit whatever the width, as long as it is not 0, so it
    // serves y too. On a 1280 x 720 screen, world (1, 0) lands on (740, 360).
    return ObjectPos * (screen.x / (screen.x * 0.01f)) + screen * 0.5f;
}
