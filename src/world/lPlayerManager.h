#pragma once
// The player facade as other Parts see it.

class lPlayerBallManager;
class lPlayerInputManager;
class lPlayerLoadManager;
class lPlayerInventoryManager;
class lPlayerResource;

class lPlayerManager
{
  public:
    // The facade's static field (PlayerManager::instacne). It sits on the interface so the layers
    // below the game reach the player without the facade's header; the facade takes and gives it.
    static inline lPlayerManager* instacne = nullptr;

    virtual ~lPlayerManager() = default;
    virtual ::lPlayerBallManager* lPlayerBallManager() const = 0;
    virtual ::lPlayerInputManager* lPlayerInputManager() const = 0;
    virtual ::lPlayerLoadManager* lPlayerLoadManager() const = 0;
    virtual ::lPlayerInventoryManager* lPlayerInventoryManager() const = 0;
    virtual ::lPlayerResource* lPlayerResource() const = 0;
};
