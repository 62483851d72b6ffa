/*
 * Serves the ball and launcher lists straight from the registry that OnSetBallList captured,
 * without copying. Both getters return null until then, or once the handle is empty; a call
 * without a registry keeps the earlier handle.
 */
#include "launch/PlayerBallManager.h"

#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

TS_REGISTER(PlayerBallManager, Behaviour, [](TypeBuilder<PlayerBallManager>&) {})

void PlayerBallManager::OnSetBallList()
{
    if (StageContext::Registry() == nullptr)
    {
        return;
    }
    m_Registry = Handle<ObjectfindManager>(StageContext::Registry());
}

lPlayerBallManager::ObjectList* PlayerBallManager::BallList() const
{
    ObjectfindManager* registry = m_Registry.Get();
    return registry != nullptr ? registry->OnGetBallObjects() : nullptr;
}

lPlayerBallManager::ObjectList* PlayerBallManager::CannonList() const
{
    ObjectfindManager* registry = m_Registry.Get();
    return registry != nullptr ? registry->OnGetCannonObjects() : nullptr;
}
