#pragma once

class lCameraMoveManager
{
  public:
    virtual ~lCameraMoveManager() = default;
    // One frame of the show-map pan; true once it is back at the left end.
    virtual bool OnAutoCameraMove() = 0;
    virtual void OnCheckGetoffCameraRePosition() = 0;
    virtual void OnZoomInCameraRePosition() = 0;
};
