#pragma once
// A block that turns a quarter turn counter-clockwise every 1.5 seconds: one second of
// easeInOutExpo, half a second of rest.

#include "engine/Math.h"
#include "world/DynamicObject.h"

class RotationObject : public DynamicObject
{
    TS_BEHAVIOUR(RotationObject)
  public:
    void OnInitObject() override;

    void OnStartTween();
    void OnInvokeStart();
    void UpdateRotation(float fAngle);

    Vector3 m_Rotation;
    int m_idx = 0;      // quarter turns already made in this cycle, 0 to 3
    float m_Rot = 0.0f; // the last angle set, degrees

  protected:
    void OnDisable() override;

  private:
    void OnStop();
};
