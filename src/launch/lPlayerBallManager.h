#pragma once
// The player's ball list and launch count.

class lPlayerBallManager
{
  public:
    virtual ~lPlayerBallManager() = default;
    virtual int CanThrowBallCount() const = 0;
    virtual void SetCanThrowBallCount(int count) = 0;
};
