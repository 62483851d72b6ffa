#pragma once
// The editor's camera: it starts showing the whole map's height and zooms by a ratio of that. The
// arrow keys move it (the tool columns cover the map's sides).

#include "editor/lToolCamera.h"
#include "engine/Behaviour.h"

class ToolCamera : public Behaviour, public lToolCamera
{
    TS_BEHAVIOUR(ToolCamera)
  public:
    Vector2 MapPixel() const override { return fMapPixel; }
    void SetMapPixel(Vector2 mapPixel) override { fMapPixel = mapPixel; }
    // Half-height = the starting half-height x Value.
    void OnCameraRatioChange(float Value) override;
    float CameraSize() const { return fCameraSize; }

    Vector2 fMapPixel{2560.0f, 1440.0f};
    float fCameraSize = 0.0f;

    // Arrow keys move the view at this many units a second while no control has the keys.
    float m_fPanSpeed = 9.0f;

  protected:
    void Start() override;
    void Update() override;
};
