#include "game/PlayerLoadManager.h"

#include "game/PlayerManager.h"
#include "world/ObjectfindManager.h"

TS_REGISTER(PlayerLoadManager, Behaviour,
            [](TypeBuilder<PlayerLoadManager>& t)
            {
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
}

void PlayerLoadManager::OnObjectInitComplete()
{
    m_bObjectInitComplete = true;
    ++m_iObjectInitCompleteCount;
}
