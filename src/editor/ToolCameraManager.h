#pragma once
// The editor's zoom slider, passed on to the camera.

#include "engine/Behaviour.h"
#include "engine/Object.h"

class ToolCamera;
class UISlider;

class ToolCameraManager : public Behaviour
{
    TS_BEHAVIOUR(ToolCameraManager)
  public:
    void OnCameraRatio();

    // The scene's camera, elsewhere in the scene; the zoom slider, a part of this tool's own tree.
    Handle<ToolCamera> m_ToolCamera;
    UISlider* m_CameraOrthographic = nullptr;

  protected:
    void Awake() override;
};
