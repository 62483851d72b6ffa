#pragma once
// A buff item as the pools and the inventory see it. Grows with the buff item framework.

#include "data/GameEnums.h"

class BuffItemInterface
{
  public:
    virtual ~BuffItemInterface() = default;
    virtual BuffItemType buffType() const = 0;
    // Starts the item for a stage: spent from the stock or given by the launcher, with or without
    // its pop-up banner. False when the item refuses to start (nothing is then spent).
    virtual bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) = 0;
};
