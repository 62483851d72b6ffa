#pragma once
// Blades turned at every physics step rather than every frame, so the turn keeps pace with the
// world steps the ball is simulated in. Deactivation stops the routine.

#include "engine/Math.h"
#include "world/DynamicObject.h"

class PhysicsWindmillObject : public DynamicObject
{
    TS_BEHAVIOUR(PhysicsWindmillObject)
  public:
    void OnInitObject() override;

    Vector3 m_Rotation;
    float m_fSpeed = 72.0f; // degrees per second

  private:
    Routine TurnRotation();
};
