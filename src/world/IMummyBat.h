#pragma once
// A bat as the stage loader sees it: it takes the points it flies between from the stage text.

#include "engine/Math.h"

#include <vector>

class IMummyBat
{
  public:
    virtual ~IMummyBat() = default;
    virtual void OnSetPoints(const std::vector<Vector3>& vPoints) = 0;
};
