#pragma once
// A UI canvas: the root of a UI tree drawn over the world. Its units are reference pixels: the
// reference resolution is scaled to the screen, matching width and height in log space by
// `matchWidthOrHeight` (0: width, 1: height). Canvases draw by `sortingOrder`, lowest first.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <vector>

class Canvas : public Behaviour
{
    TS_BEHAVIOUR(Canvas)
    TS_ENGINE_SLOT(Canvas)
  public:
    static const std::vector<Canvas*>& All();

    Vector2 ReferenceResolution() const { return m_vReferenceResolution; }
    void SetReferenceResolution(Vector2 r);
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 Size() const;
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * ScaleFactor(); }

    Vector2 m_vReferenceResolution{2560.0f, 1440.0f};
    float m_fMatchWidthOrHeight = 0.5f;
    // Instead of matching: the reference rectangle fits inside the screen whatever its shape, and the
    // canvas grows past it on the longer side, so nothing laid out inside it is ever cut off.
    bool m_bFitInside = false;

  private:
    // The last answer of ScaleFactor and what it was worked out from (the UI asks many times a frame).
    struct ScaleMemo
    {
        int width = -1;
        int height = -1;
        Vector2 reference;
        float match = 0.0f;
        bool fitInside = false;
        float scale = 1.0f;
    };
    mutable ScaleMemo m_scaleMemo;
    int m_iSortingOrder = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
