#pragma once
// What the player owns, as the shops, the item window, the stage loader and the launcher see it.

#include "data/GameDelegates.h"
#include "data/GameEnums.h"

#include <vector>

class BuffItemInterface;
class lPlayerManager;

class lPlayerInventoryManager
{
  public:
    virtual ~lPlayerInventoryManager() = default;
    // The new-player gift of buff items.
    virtual void OnNewUserReward() = 0;
    // A skin was bought: owned, selected and saved.
    virtual void OnAddLauncher(LauncherType launcherType) = 0;
    virtual void OnAddBallType(BallType ballType) = 0;
    // Selects an owned skin; false (selection kept) if it is not owned.
    virtual bool OnSelectLauncher(LauncherType launcherType) = 0;
    virtual bool OnSelectBall(BallType ballType) = 0;
    virtual bool OnFindHasLauncher(LauncherType launcherType) const = 0;
    virtual bool OnFindHasBall(BallType ballType) const = 0;
    // Takes over a progress record: the owned lists are the record's own, not copies.
    virtual void OnAlloctionPlayerInventoryData(std::vector<LauncherType>& _LauncherList,
                                                std::vector<BallType>& _BallInventoryList,
                                                const std::vector<BuffItemType>& _BuffList,
                                                LauncherType SelecetLauncher, BallType SelectBallType) = 0;
    virtual void OnAddBuffItem(BuffItemInterface* buffItem, bool bTextRenew) = 0;
    virtual bool OnHasBuff(BuffItemType Itemtype) const = 0;
    // Puts one unit into effect now; false (nothing changed) if none is left, one is in use or it refuses.
    virtual bool OnSpendItem(BuffItemType Itemtype) = 0;
    // An item's effect has ended: it goes back to the item pool.
    virtual void OnEndSpendBuffItem(BuffItemInterface* Item) = 0;
    virtual void OnBuffTextRenew() = 0;
    virtual int OnBuffItemCount(BuffItemType Itemtype) = 0;
    // True when no item of the kind is in use.
    virtual bool OnEnableSpendItem(BuffItemType Itemtype) const = 0;
    virtual void SetPlayerManagerInterface(lPlayerManager* manager) = 0;
    virtual LauncherType SelecetLauncher() const = 0;
    virtual BallType SelectBallType() const = 0;
    virtual OnTextRenew& TextRenew() = 0;
};
