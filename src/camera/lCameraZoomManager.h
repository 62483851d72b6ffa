#pragma once

#include "camera/CameraType.h"

class lCameraZoomManager
{
  public:
    virtual ~lCameraZoomManager() = default;
    virtual void OnInitCameraZoomSize() = 0;
    // One frame of a zoom; false when it has finished, with the mode for the next zoom in `type`.
    virtual bool CameraZoomIn(CameraType& type) = 0;
    virtual bool CameraZoomOut(CameraType& type) = 0;
};
