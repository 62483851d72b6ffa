#pragma once
// A pot that shatters and lets a bat out. Grows with the breakable obstacles: for now it keeps the
// path its bat will fly.

#include "engine/Math.h"
#include "world/StaticObject.h"

#include <vector>

class MummyBat;

class BrokenPotInBat : public StaticObject
{
    TS_BEHAVIOUR(BrokenPotInBat)
  public:
    void OnSetHasMummyBat(const std::vector<Vector3>& vPoint) { m_vBatMovingList = vPoint; }
    const std::vector<Vector3>& vBatMovingList() const { return m_vBatMovingList; }

    std::vector<Vector3> m_vBatMovingList;
    MummyBat* m_HasMummyBat = nullptr; // the bat inside the pot's own tree
};
