#pragma once
// A buff item as the pools and the inventory see it. Grows with the buff item framework.

#include "data/GameEnums.h"

class BuffItemInterface
{
  public:
    virtual ~BuffItemInterface() = default;
    virtual BuffItemType buffType() const = 0;
};
