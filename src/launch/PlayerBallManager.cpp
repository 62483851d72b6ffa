#include "launch/PlayerBallManager.h"

#include "world/ObjectfindManager.h"

TS_REGISTER(PlayerBallManager, Behaviour, [](TypeBuilder<PlayerBallManager>&) {})

void PlayerBallManager::OnSetBallList()
{
    if (ObjectfindManager::instance == nullptr)
    {
        return;
    }
    m_Registry = Handle<ObjectfindManager>(ObjectfindManager::instance);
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
