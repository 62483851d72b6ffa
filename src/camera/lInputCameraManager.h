/*
 * Interface through which callers drive camera input without the concrete class.
 */
#pragma once

#include "engine/Math.h"

class lInputCameraManager
{
  public:
    virtual ~lInputCameraManager() = default;
    virtual void OnInputUpdate() = 0;
    virtual Vector3 vPastMousePos() const = 0;
};
