#pragma once
// The protractor read-out. Grows with the buff items: for now only its kind and its node.

#include "buffs/BuffItemObject.h"

class Protractor : public BuffItemObject
{
  public:
    explicit Protractor(Node* relativeObject) : BuffItemObject(BuffItemType::Protractor, relativeObject) {}
};
