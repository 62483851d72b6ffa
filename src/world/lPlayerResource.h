#pragma once
// Gold and the run score as the rest of the game sees them.

#include "data/GameDelegates.h"

class lPlayerManager;

class lPlayerResource
{
  public:
    virtual ~lPlayerResource() = default;
    virtual void OnAddGold(int _iGold) = 0;
    virtual void OnCaculationScore(int iBallCount, int iStarCount) = 0;
    // Pays iPrice if the gold is enough; false (and nothing paid) otherwise.
    virtual bool OnBuyProduce(int iPrice) = 0;
    virtual int PlayerGold() const = 0;
    virtual void SetPlayerGold(int gold) = 0;
    virtual void SetPlayerManagerInterface(lPlayerManager* manager) = 0;
    virtual OnVoidDelegate& ChangeDelegate() = 0;
};
