#pragma once
// The player facade: one node whose behaviours hold everything about the player, and the gold holder
// and inventory it makes itself.

#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"
#include "world/lPlayerManager.h"

#include <memory>

class PlayerBallManager;
class PlayerInputManager;
class PlayerLoadManager;
class PlayerInventoryManager;
class PlayerResource;

class PlayerManager : public Behaviour, public lPlayerManager
{
    TS_BEHAVIOUR(PlayerManager)
  public:
    // instacne, the static field, is declared on lPlayerManager.

    PlayerManager();
    ~PlayerManager() override;

    ::lPlayerBallManager* lPlayerBallManager() const override;
    ::lPlayerInputManager* lPlayerInputManager() const override;
    ::lPlayerLoadManager* lPlayerLoadManager() const override;
    ::lPlayerInventoryManager* lPlayerInventoryManager() const override;
    ::lPlayerResource* lPlayerResource() const override;
    PlayerInventoryManager& Inventory() const { return *m_lPlayerInventory; }

  protected:
    void Awake() override;

  private:
    // Behaviours on this node: they live exactly as long as the facade.
    PlayerBallManager* m_PlayerBallManager = nullptr;
    PlayerInputManager* m_lPlayerInputManager = nullptr;
    PlayerLoadManager* m_lPlayerLoadManager = nullptr;
    std::unique_ptr<PlayerResource> m_lPlayerResource;
    std::unique_ptr<PlayerInventoryManager> m_lPlayerInventory;
    StaticInstance<lPlayerManager> m_StaticInstance{instacne, this};
};
