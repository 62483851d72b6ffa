#pragma once
// What the buff items need from the game flow and the UI above them: the inventory that takes a
// spent item back, the stage process's quit list, the announcement banner and the protractor's
// read-out. The stage context puts one in place; without one (a bare test world) the items still
// work and simply skip those parts.

#include "data/GameDelegates.h"
#include "data/GameEnums.h"
#include "engine/Math.h"

class BuffItemInterface;
class lPlayerInputManager;
class ObjectLoadManager;

class BuffItemHost
{
  public:
    virtual ~BuffItemHost() = default;

    static BuffItemHost* Current() { return s_Current; }
    static void SetCurrent(BuffItemHost* host) { s_Current = host; }

    // The inventory's OnEndSpendBuffItem.
    virtual void OnEndSpendBuffItem(BuffItemInterface* item) = 0;
    // The stage loader, whose BuffEnd runs when the stage's objects go.
    virtual ObjectLoadManager* Loader() = 0;
    // The stage process's GameQuit list, or null.
    virtual OnVoidDelegate* GameQuit() = 0;
    virtual lPlayerInputManager* Input() = 0;
    // The "PopupWindow" banner for an item kind.
    virtual void OnPlayAni(BuffItemType type) = 0;
    // The banner's EndAni list (run when its animation ends), or null.
    virtual OnVoidDelegate* PopupEndAni() = 0;
    // The pause window's GameQuit list (quit or restart from the pause window), or null.
    virtual OnVoidDelegate* PauseGameQuit() = 0;
    // Shows the protractor read-out at a world point, or hides it.
    virtual void ShowProtractorText(bool show, Vector3 world) = 0;
    virtual void RenewProtractorText(float fForce, float fAngle) = 0;
    // The theme of the stage being played.
    virtual int ThemaIndex() = 0;

  private:
    static inline BuffItemHost* s_Current = nullptr;
};
