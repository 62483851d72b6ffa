#pragma once
// The force and angle read-out as the protractor aid sees it.

#include "ui/InterfaceUI.h"

class lBallTextUI : public InterfaceUI
{
  public:
    // fForce: the power bar's fill, 0 to 1; fAngle in degrees.
    virtual void OnRenewText(float fForce, float fAngle) = 0;
};
