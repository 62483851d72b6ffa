#pragma once
// What the zoom slider needs of the editor's camera.

#include "engine/Math.h"

class lToolCamera
{
  public:
    virtual ~lToolCamera() = default;
    virtual Vector2 MapPixel() const = 0;
    virtual void SetMapPixel(Vector2 mapPixel) = 0;
    virtual void OnCameraRatioChange(float Value) = 0;
};
