#pragma once
// Gold and the run score as the rest of the game sees them.

#include "data/GameDelegates.h"

#include <functional>

class lPlayerManager;

class lPlayerResource
{
  public:
    virtual ~lPlayerResource() = default;
    virtual void OnAddGold(int _iGold) = 0;
    virtual void OnCaculationScore(int iBallCount, int iStarCount) = 0;
    // Pays iPrice if the gold is enough; false (and nothing paid) otherwise.
    virtual bool OnBuyProduce(int iPrice) = 0;
    // A purchase as one saved change, all or nothing: if the gold reaches iPrice, the price is taken,
    // grant adds the goods (through the inventory, whose saves are held meanwhile) and the progress
    // file is written once with both. False, and nothing changed, when the gold is short or that save
    // is refused (gold and goods are then put back). Every shop buys through this.
    virtual bool OnBuyWithGold(int iPrice, const std::function<void()>& grant) = 0;
    virtual int PlayerGold() const = 0;
    virtual void SetPlayerGold(int gold) = 0;
    virtual void SetPlayerManagerInterface(lPlayerManager* manager) = 0;
    virtual OnVoidDelegate& ChangeDelegate() = 0;
};
