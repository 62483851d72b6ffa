#pragma once
// A buff item as the pools, the inventory and the launcher see it.

#include "data/GameEnums.h"

class BuffItemInterface
{
  public:
    virtual ~BuffItemInterface() = default;
    virtual BuffItemType buffType() const = 0;
    // Puts the item into effect for a stage: spent from the stock or given by the launcher, with or
    // without its announcement. False when the item refuses (nothing changes, nothing is spent).
    virtual bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) = 0;
    // The moment the item starts working (a launch).
    virtual void OnStartItem() = 0;
    // Nothing calls it; kept so every item answers the same calls.
    virtual void OnUpdateItem() = 0;
    // The item's normal end: handed back, or the launcher re-applies its abilities.
    virtual void OnEndItem() = 0;
};
