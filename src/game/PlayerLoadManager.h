#pragma once
// The progress manager's hand-shake with the stage loader. Grows with the launch cycle: for now it
// records the two calls; starting the cycle and the progress file join it there.

#include "engine/Behaviour.h"
#include "game/lPlayerLoadManager.h"

class PlayerLoadManager : public Behaviour, public lPlayerLoadManager
{
    TS_BEHAVIOUR(PlayerLoadManager)
  public:
    void OnLoadComplete() override;
    void OnObjectInitComplete() override;

    bool m_bLoadComplete = false;
    bool m_bObjectInitComplete = false;
    int m_iLoadCompleteCount = 0;
    int m_iObjectInitCompleteCount = 0;
};
