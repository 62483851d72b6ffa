#pragma once
// A moving floor as the stage loader sees it.

#include "engine/Math.h"
#include "world/ObjectInterface.h"

#include <vector>

class IMovingfloorObject : public virtual ObjectInterface
{
  public:
    virtual const std::vector<Vector3>& MovingPoints() const = 0;
    virtual void OnInitMovingVariable(const std::vector<Vector3>& points) = 0;
    virtual void OnStartMoving() = 0;
};
