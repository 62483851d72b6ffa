#include "launch/PlayerInputManager.h"

#include "game/GameProcess.h"

TS_REGISTER(PlayerInputManager, Behaviour, [](TypeBuilder<PlayerInputManager>&) {})

void PlayerInputManager::OnStopPlayerInputKey()
{
    StopAllRoutines();
    ++m_iStopCount;
}

void PlayerInputManager::OnRetryBall()
{
    if (GameProcess::m_lGameProcess != nullptr)
    {
        GameProcess::m_lGameProcess->SetbGameProceeding(true);
    }
    ++m_iRetryBallCount;
}
