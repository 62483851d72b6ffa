#pragma once
// Moves the stage camera: the show-map pan at stage start, and the rules that keep the view on the
// map (its left and right edges inside the map, its bottom edge on the map's bottom edge).

#include "camera/lCameraMoveManager.h"
#include "engine/Behaviour.h"

class lCameraManager;

class CameraMoveManager : public Behaviour, public lCameraMoveManager
{
    TS_BEHAVIOUR(CameraMoveManager)
  public:
    bool OnAutoCameraMove() override;
    void OnCheckGetoffCameraRePosition() override;
    void OnZoomInCameraRePosition() override;
    // Ready for a new pan from the left end.
    void OnResetMove();

    // Where the view's centre may go at the current size: [-limit, limit]. A view as wide as the
    // map or wider stays on the map's middle.
    float XLimit() const;

    bool m_bArriveLeft = false;
    float m_fSpeed = 10.0f;
    // On this node.
    lCameraManager* m_lCameraManager = nullptr;

  protected:
    void Awake() override;

  private:
    void SetX(float x);
    void KeepBottom();
};
