#pragma once
// The player's ball and launcher lists (the registry's own lists) and launch count.

#include "engine/Object.h"

#include <vector>

class GameObjectParent;

class lPlayerBallManager
{
  public:
    using ObjectList = std::vector<Handle<GameObjectParent>>;
    virtual ~lPlayerBallManager() = default;
    virtual int CanThrowBallCount() const = 0;
    virtual void SetCanThrowBallCount(int count) = 0;
    virtual void OnSetBallList() = 0;
    virtual ObjectList* BallList() const = 0;
    virtual ObjectList* CannonList() const = 0;
};
