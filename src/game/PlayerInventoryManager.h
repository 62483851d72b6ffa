#pragma once
// What the player owns: ball and launcher skins with the selected one of each, and the buff stock as
// item objects from the item pool, one entry per unit. Every change of the stock is mirrored into the
// progress record. Made by the player facade once the stage loader exists: it joins the loader's
// GameStartDelegate, so every stage load frees the items spent in the stage before.

#include "engine/InterfaceHandle.h"
#include "engine/Object.h"
#include "game/GameUIHost.h"
#include "world/lPlayerInventoryManager.h"

#include <map>

class ObjectLoadManager;

class PlayerInventoryManager : public lPlayerInventoryManager
{
  public:
    PlayerInventoryManager();
    ~PlayerInventoryManager() override;
    PlayerInventoryManager(const PlayerInventoryManager&) = delete;
    PlayerInventoryManager& operator=(const PlayerInventoryManager&) = delete;

    void OnNewUserReward() override;
    void OnAddLauncher(LauncherType launcherType) override;
    void OnAddBallType(BallType ballType) override;
    bool OnSelectLauncher(LauncherType launcherType) override;
    bool OnSelectBall(BallType ballType) override;
    bool OnFindHasLauncher(LauncherType launcherType) const override;
    bool OnFindHasBall(BallType ballType) const override;
    void OnAlloctionPlayerInventoryData(std::vector<LauncherType>& _LauncherList,
                                        std::vector<BallType>& _BallInventoryList,
                                        const std::vector<BuffItemType>& _BuffList,
                                        LauncherType SelecetLauncher, BallType SelectBallType) override;
    void OnAddBuffItem(BuffItemInterface* buffItem, bool bTextRenew) override;
    bool OnHasBuff(BuffItemType Itemtype) const override;
    bool OnSpendItem(BuffItemType Itemtype) override;
    void OnEndSpendBuffItem(BuffItemInterface* Item) override;
    void OnBuffTextRenew() override;
    int OnBuffItemCount(BuffItemType Itemtype) override;
    bool OnEnableSpendItem(BuffItemType Itemtype) const override;
    void SetPlayerManagerInterface(lPlayerManager* manager) override;
    LauncherType SelecetLauncher() const override { return m_SelecetLauncher; }
    BallType SelectBallType() const override { return m_SelectBallType; }
    OnTextRenew& TextRenew() override { return m_OnTextRenew; }

    // Targets of the loader's GameStartDelegate and of the pause window's GameQuit.
    void OnReSetSpendItem();
    void OnEmptySpendItemList();

    const std::vector<BuffItemInterface*>& SpentItems() const { return m_SpentItemList; }
    const std::vector<LauncherType>& HasLaunchers() const { return *m_HasLaunchers; }
    const std::vector<BallType>& BallTypes() const { return *m_BallTypes; }

  private:
    void SaveFile() const;
    void RecordStock(BuffItemType kind, bool bAdd) const;
    void Tell(BuffItemType kind);
    void GiveBackSpentItems();
    // The stage context finds the pause window after the progress is first read, so the hook waits
    // for a stage load.
    void HookPauseWindow();

    // The facade that owns this inventory.
    InterfaceHandle<lPlayerManager> m_PlayerManager;
    // Raw: the items are plain objects the item pool owns for the life of the main scene.
    std::vector<BuffItemInterface*> m_SpentItemList;
    std::map<BuffItemType, std::vector<BuffItemInterface*>> m_BuffItemObjects;
    // Raw: the progress manager's record, on the facade's own node; until a record is taken over
    // they point at the new player's lists below.
    std::vector<LauncherType>* m_HasLaunchers = &m_OwnLaunchers;
    std::vector<BallType>* m_BallTypes = &m_OwnBalls;
    LauncherType m_SelecetLauncher = LauncherType::NormalLauncher;
    BallType m_SelectBallType = BallType::NormalBall;
    OnTextRenew m_OnTextRenew;

    std::vector<LauncherType> m_OwnLaunchers{LauncherType::NormalLauncher};
    std::vector<BallType> m_OwnBalls{BallType::NormalBall};
    // Scene parts we added ourselves to; they may go first when the scene is torn down.
    Handle<ObjectLoadManager> m_Loader;
    PartDelegate m_PauseQuit;
};
