/*
 * Hands out five player services as plain pointers from forward declarations alone; the leading ::
 * picks the global class, which the getter of the same name would otherwise hide.
 */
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
    virtual ~lPlayerManager() = default;
    virtual ::lPlayerBallManager* lPlayerBallManager() const = 0;
    virtual ::lPlayerInputManager* lPlayerInputManager() const = 0;
    virtual ::lPlayerLoadManager* lPlayerLoadManager() const = 0;
    virtual ::lPlayerInventoryManager* lPlayerInventoryManager() const = 0;
    virtual ::lPlayerResource* lPlayerResource() const = 0;
};
