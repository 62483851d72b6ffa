#pragma once
// The multiple missiles. Grows with the buff items: for now only its kind and its node.

#include "buffs/BuffItemObject.h"

class MultiplemissilesItem : public BuffItemObject
{
  public:
    explicit MultiplemissilesItem(Node* relativeObject)
        : BuffItemObject(BuffItemType::Multiplemissiles, relativeObject)
    {
    }
};
