#pragma once
// The homing missile. Grows with the buff items: for now only its kind and its node.

#include "buffs/BuffItemObject.h"

class HomingMissile : public BuffItemObject
{
  public:
    explicit HomingMissile(Node* relativeObject) : BuffItemObject(BuffItemType::HomingMissile, relativeObject)
    {
    }
};
