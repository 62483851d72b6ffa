#pragma once
// The launcher as other Parts see it. Grows with the launcher.

#include "world/ObjectInterface.h"

class Node;

class CannonInterface : public virtual ObjectInterface
{
  public:
    virtual Node* ShotTransform() const = 0;
};
