#pragma once
// What the camera's parts ask of the facade on the camera node.

#include "engine/Math.h"

class Camera;

class lCameraManager
{
  public:
    virtual ~lCameraManager() = default;
    virtual Camera* MainCamera() const = 0;
    // Half the map's width and the y of its bottom edge, as the stage framed it.
    virtual float MapHalfWidth() const = 0;
    virtual float MapBottom() const = 0;
    // The view's half width at the camera's current size and the screen's shape.
    virtual float ViewHalfWidth() const = 0;
};
