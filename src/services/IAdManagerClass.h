#pragma once
// The advertising facade as the rest of the game sees it.

#include "data/GameDelegates.h"
#include "data/NestedEnums.h"

class IAdReelManager;

class IAdManagerClass
{
  public:
    virtual ~IAdManagerClass() = default;
    virtual bool OnAdShow(Advertising::AdType eAdType) = 0;
    virtual void OnTimeReset() = 0;
    virtual OnVoidDelegate& AdMobSuccess() = 0;
    virtual IAdReelManager* AdReelManager() = 0;
};
