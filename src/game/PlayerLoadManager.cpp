#include "game/PlayerLoadManager.h"

#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "launch/lPlayerBallManager.h"
#include "launch/lPlayerInputManager.h"
#include "world/ObjectfindManager.h"

TS_REGISTER(PlayerLoadManager, Behaviour, [](TypeBuilder<PlayerLoadManager>& t) {
    t.Operation("OnLoadComplete", &PlayerLoadManager::OnLoadComplete);
    t.Operation("OnObjectInitComplete", &PlayerLoadManager::OnObjectInitComplete);
})

void PlayerLoadManager::OnLoadComplete()
{
    m_bLoadComplete = true;
    ++m_iLoadCompleteCount;
    // Points the registry's BallListInput at OnObjectInitComplete for this stage.
    if (ObjectfindManager::instance != nullptr)
    {
        ObjectfindManager::instance->OnSetPlayerManager(PlayerManager::instacne);
    }
    StartGame();
}

void PlayerLoadManager::OnObjectInitComplete()
{
    m_bObjectInitComplete = true;
    ++m_iObjectInitCompleteCount;
    // A tutorial for this stage would stop here and call us again when it closes.
    StartGame();
}

void PlayerLoadManager::StartGame()
{
    if (!m_bLoadComplete || !m_bObjectInitComplete)
    {
        return;
    }
    lPlayerManager* facade = m_lPlayerManager != nullptr ? m_lPlayerManager : PlayerManager::instacne;
    if (facade == nullptr)
    {
        return;
    }
    ++m_iStartCount;
    if (facade->lPlayerBallManager() != nullptr)
    {
        facade->lPlayerBallManager()->OnSetBallList();
    }
    if (facade->lPlayerInputManager() != nullptr)
    {
        facade->lPlayerInputManager()->OnStartInputBall();
    }
    m_bLoadComplete = false;
    m_bObjectInitComplete = false;
    if (GameProcess::m_lGameProcess != nullptr)
    {
        GameProcess::m_lGameProcess->SetbGameProceeding(true);
    }
    if (m_StartGame.HasTargets())
    {
        m_StartGame.Invoke();
    }
}

void PlayerLoadManager::OnFileSave()
{
    // The enciphered progress file is written here once the save store is wired in.
    ++m_iSaveCount;
}
