#pragma once
// The editor's zoom slider, passed on to the camera.

#include "engine/Behaviour.h"

class ToolCamera;
class lToolCamera;
class UISlider;

class ToolCameraManager : public Behaviour
{
    TS_BEHAVIOUR(ToolCameraManager)
  public:
    void OnCameraRatio();

    ToolCamera* m_ToolCamera = nullptr;
    lToolCamera* m_lToolCamera = nullptr;
    UISlider* m_CameraOrthographic = nullptr;

  protected:
    void Awake() override;
};
