#include "game/PlayerManager.h"

#include "engine/Node.h"
#include "game/PlayerInventoryManager.h"
#include "game/PlayerLoadManager.h"
#include "launch/PlayerBallManager.h"
#include "launch/PlayerInputManager.h"

TS_REGISTER(PlayerManager, Behaviour, [](TypeBuilder<PlayerManager>&) {})

PlayerManager::PlayerManager() : m_lPlayerInventory(std::make_unique<PlayerInventoryManager>())
{
    if (instacne == nullptr)
    {
        instacne = this;
    }
}

PlayerManager::~PlayerManager()
{
    if (instacne == this)
    {
        instacne = nullptr;
    }
}

void PlayerManager::Awake()
{
    m_PlayerBallManager = GetNode()->GetComponent<PlayerBallManager>();
    m_lPlayerInputManager = GetNode()->GetComponent<PlayerInputManager>();
    m_lPlayerLoadManager = GetNode()->GetComponent<PlayerLoadManager>();
}

::lPlayerBallManager* PlayerManager::lPlayerBallManager() const
{
    return m_PlayerBallManager;
}
::lPlayerInputManager* PlayerManager::lPlayerInputManager() const
{
    return m_lPlayerInputManager;
}
::lPlayerLoadManager* PlayerManager::lPlayerLoadManager() const
{
    return m_lPlayerLoadManager;
}
::lPlayerInventoryManager* PlayerManager::lPlayerInventoryManager() const
{
    return m_lPlayerInventory.get();
}
