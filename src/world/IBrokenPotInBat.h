#pragma once
// A pot with a bat inside as the stage loader sees it: it takes its bat's points from the stage text.

#include "engine/Math.h"

#include <vector>

class IBrokenPotInBat
{
  public:
    virtual ~IBrokenPotInBat() = default;
    virtual void OnSetHasMummyBat(const std::vector<Vector3>& vPoint) = 0;
};
