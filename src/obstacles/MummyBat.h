#pragma once
// A bat that flies along a path of points. Grows with the bats: the flight between points joins it
// there; for now it takes its path and sits on the first point.

#include "engine/Math.h"
#include "world/DynamicObject.h"

#include <vector>

class MummyBat : public DynamicObject
{
    TS_BEHAVIOUR(MummyBat)
  public:
    void OnSetPoints(const std::vector<Vector3>& vPoints);

    std::vector<Vector3> m_MovingPointList;
    int m_idx = 0;
};
