#pragma once
// The stage camera's facade on the camera node. The launch input starts it when a stage's launch
// cycle starts (after the loader framed the stage) and stops it when the stage is left. It takes
// the map's extent from that framing: 25.6 x 14.4 units for a normal stage, one and a half times
// that for a tall one, its bottom edge on y = -7.2 either way.

#include "camera/lCameraManager.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

class lCameraMoveManager;
class lCameraZoomManager;
class InputCameraManager;

class CameraManager : public Behaviour, public lCameraManager
{
    TS_BEHAVIOUR(CameraManager)
  public:
    static CameraManager* instance;

    // The camera's parts on this node.
    lCameraMoveManager* m_lCameraMoveManager = nullptr;
    lCameraZoomManager* m_lCameraZoomManager = nullptr;
    InputCameraManager* m_lInputCameraManager = nullptr;

    // Reads the stage's framing and starts the pan. Call again for the next stage.
    void OnInputUpdate();
    // Back to the stage's framing, routine stopped (the stage is left).
    void OnStopCamera();

    Camera* MainCamera() const override;
    float MapHalfWidth() const override { return m_fMapHalfWidth; }
    float MapBottom() const override { return m_fMapBottom; }
    // Where the stage's framing put the camera.
    Vector3 FramingPosition() const { return m_vFramingPosition; }
    float ViewHalfWidth() const override;

  protected:
    void Awake() override;

  private:
    float m_fMapHalfWidth = 12.8f;
    float m_fMapBottom = -7.2f;
    Vector3 m_vFramingPosition{0.0f, 0.0f, -10.0f};
    StaticInstance<CameraManager> m_StaticInstance{instance, this};
};
