#include "game/PlayerManager.h"

#include "engine/Node.h"
#include "game/PlayerInventoryManager.h"
#include "game/PlayerLoadManager.h"
#include "game/PlayerResource.h"
#include "launch/PlayerBallManager.h"
#include "launch/PlayerInputManager.h"

TS_REGISTER(PlayerManager, Behaviour, [](TypeBuilder<PlayerManager>&) {})

PlayerManager::PlayerManager() : m_lPlayerResource(std::make_unique<PlayerResource>()) {}

PlayerManager::~PlayerManager() = default;

void PlayerManager::Awake()
{
    m_PlayerBallManager = GetNode()->GetComponent<PlayerBallManager>();
    m_lPlayerInputManager = GetNode()->GetComponent<PlayerInputManager>();
    m_lPlayerLoadManager = GetNode()->GetComponent<PlayerLoadManager>();
    // Made here, not earlier: it joins the stage loader's start callbacks, and the scene's references
    // to the loader are only in place once the scene is created.
    m_lPlayerInventory = std::make_unique<PlayerInventoryManager>();
    // Every part gets the facade, in this order.
    if (m_lPlayerLoadManager != nullptr)
    {
        m_lPlayerLoadManager->SetPlayerManagerInterface(this);
    }
    if (m_PlayerBallManager != nullptr)
    {
        m_PlayerBallManager->m_lPlayerManager = this;
    }
    m_lPlayerResource->SetPlayerManagerInterface(this);
    m_lPlayerInventory->SetPlayerManagerInterface(this);
}

::lPlayerResource* PlayerManager::lPlayerResource() const
{
    return m_lPlayerResource.get();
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
