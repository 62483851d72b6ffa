#pragma once
// Blades that turn steadily, a frame at a time, from initialisation until they are deactivated
// (deactivation stops the routine). The kinematic body follows the node's turn.

#include "engine/Math.h"
#include "world/DynamicObject.h"

class WindmillObject : public DynamicObject
{
    TS_BEHAVIOUR(WindmillObject)
  public:
    void OnInitObject() override;

    Vector3 m_Rotation;
    float m_Rot = 0.0f;     // degrees
    float m_fSpeed = 36.0f; // degrees per second

  private:
    Routine TurnRotation();
};
