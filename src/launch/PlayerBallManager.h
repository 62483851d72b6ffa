#pragma once
// The player's ball and launcher lists: the registry's own lists, so they shrink as balls are
// removed and grow when one is added. Set at the start of each stage's launch cycle.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "world/lPlayerBallManager.h"

class lPlayerManager;
class ObjectfindManager;

class PlayerBallManager : public Behaviour, public lPlayerBallManager
{
    TS_BEHAVIOUR(PlayerBallManager)
  public:
    int CanThrowBallCount() const override { return m_iCanThrowBallCount; }
    void SetCanThrowBallCount(int count) override { m_iCanThrowBallCount = count; }
    void OnSetBallList() override;
    ObjectList* BallList() const override;
    ObjectList* CannonList() const override;

    // The facade on this node.
    lPlayerManager* m_lPlayerManager = nullptr;
    int m_iCanThrowBallCount = 0;

  private:
    // The registry whose lists these are; empty until the first launch cycle.
    Handle<ObjectfindManager> m_Registry;
};
