#pragma once
// Zooms the stage camera between the stage's close-up size (the smallest) and its full framing
// (the largest), at m_fCameraZoomSpeed size units per second, stopping on the limit.

#include "camera/lCameraZoomManager.h"
#include "engine/Behaviour.h"

class lCameraManager;

class CameraZoomManager : public Behaviour, public lCameraZoomManager
{
    TS_BEHAVIOUR(CameraZoomManager)
  public:
    // Largest = the stage's framing size (read before the close-up is set), smallest = the
    // camera's size now.
    void OnInitCameraZoomSize() override;
    bool CameraZoomIn(CameraType& type) override;
    bool CameraZoomOut(CameraType& type) override;

    // The size the stage's framing had when the camera started.
    void SetFramingSize(float size) { m_fFramingSize = size; }

    float m_fMaxorthographicSize = 7.2f;
    float m_fMinorthographicSize = 7.2f;
    // On this node.
    lCameraManager* m_lCameraManager = nullptr;
    float m_fCameraZoomSpeed = 1.0f;

  protected:
    void Awake() override;

  private:
    float m_fFramingSize = 7.2f;
};
