#pragma once
// A bat that flies along a path of points, round and round. Grows with the bats: for now it takes
// its path, sits on the first point and glides from point to point at an even pace.

#include "engine/Math.h"
#include "world/DynamicObject.h"

#include <vector>

class MummyBat : public DynamicObject
{
    TS_BEHAVIOUR(MummyBat)
  public:
    void OnSetPoints(const std::vector<Vector3>& vPoints);
    void OnGotoNextPoint();

    std::vector<Vector3> m_MovingPointList;
    int m_idx = 0;
};
