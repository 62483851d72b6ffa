#pragma once
// A target barrel as the ball's flight sees it.

#include "engine/Math.h"
#include "world/ObjectInterface.h"

class IBeerbarrel : public virtual ObjectInterface
{
  public:
    // Compares a ball's horizontal distance with the one seen at the last call; close by counts as no.
    virtual bool OnCheckBallContract(Vector3 vPos) = 0;
    virtual bool isBeerbarrelCombined() const = 0;
};
