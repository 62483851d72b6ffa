#pragma once
// The trajectory trail. Grows with the buff items: for now only its kind and its node.

#include "buffs/BuffItemObject.h"

class OrbitTrajectory : public BuffItemObject
{
  public:
    explicit OrbitTrajectory(Node* relativeObject)
        : BuffItemObject(BuffItemType::Orbit_trajectory, relativeObject)
    {
    }
};
