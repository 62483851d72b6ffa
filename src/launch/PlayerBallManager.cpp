#include "launch/PlayerBallManager.h"

#include "world/ObjectfindManager.h"

TS_REGISTER(PlayerBallManager, Behaviour, [](TypeBuilder<PlayerBallManager>&) {})

void PlayerBallManager::OnSetBallList()
{
    if (ObjectfindManager::instance == nullptr)
    {
        return;
    }
    m_BallList = ObjectfindManager::instance->OnGetBallObjects();
    m_CannonList = ObjectfindManager::instance->OnGetCannonObjects();
}
