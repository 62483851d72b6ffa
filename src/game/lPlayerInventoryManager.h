#pragma once
// What the player owns, as the stage loader sees it: the selected skins.

#include "data/GameEnums.h"

class lPlayerInventoryManager
{
  public:
    virtual ~lPlayerInventoryManager() = default;
    virtual LauncherType SelecetLauncher() const = 0;
    virtual BallType SelectBallType() const = 0;
};
