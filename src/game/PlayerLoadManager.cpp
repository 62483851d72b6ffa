/*
 * Keeps the progress record in step with the gold and inventory the player's parts hold, and
 * starts a stage once two signals have arrived. Data runs both ways: OnAlloctionPlayerData pushes
 * the record out to the parts, and OnRenewPlayerData pulls gold and selections back in, mostly
 * through the callback that Start gives the store. m_LoadOutcome is the gate: until Start has set
 * it, the methods that test RecordReady log a warning and leave the file alone. Each signal raises
 * its own flag, and StartGame acts only when both are up.
 */
#include "game/PlayerLoadManager.h"

#include "data/StaticData.h"
#include "engine/Debug.h"
#include "game/GameProcess.h"
#include "game/PlayerInventoryManager.h"
#include "game/PlayerManager.h"
#include "game/SuccessManager.h"
#include "game/TutorialManager.h"
#include "launch/lLaunchUI.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerBallManager.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerResource.h"

TS_REGISTER(PlayerLoadManager, Behaviour,
            [](TypeBuilder<PlayerLoadManager>& t)
            {
                t.Field("m_iThemaCount", &PlayerLoadManager::m_iThemaCount)
                    .Operation("OnLoadComplete", &PlayerLoadManager::OnLoadComplete)
                    .Operation("OnObjectInitComplete", &PlayerLoadManager::OnObjectInitComplete)
                    .Operation("OnFileSave", &PlayerLoadManager::OnFileSave);
            })

// --- start-up

void PlayerLoadManager::Start()
{
    // The success manager has set its callbacks by now (it starts first), so ours is not wiped.
    if (StageContext::Process() != nullptr && StageContext::Process()->successManager() != nullptr)
    {
        StageContext::Process()->successManager()->SuccessDelegate().Add(this,
                                                                         &PlayerLoadManager::OnFileSave);
    }
    else
    {
        Debug::LogWarning(
            "PlayerLoadManager: no success manager; cleared stages will not save by themselves");
    }

    // The folder and the renewal callback go in before the load, because the gift for a new player
    // can already save through the store from inside it.
    StaticData::FolderPath = PlayerSaveStore::DefaultFolderPath();
    m_Store.SetFolderPath(StaticData::FolderPath);
    m_Store.SetRenewPlayerData(
        [this](JsonDataType::PlayerSaveData& record)
        {
            // Counts the renewals the store asks for; OnSaveAsOne also calls OnRenewPlayerData
            // directly, and that call is not counted.
            ++m_iSaveCount;
            OnRenewPlayerData(record);
        });

    lPlayerManager* facade = Facade();
    // Read before the load, since OnAlloctionPlayerData then overwrites the holder's gold with the
    // record's.
    const int gold = facade != nullptr && facade->lPlayerResource() != nullptr
                         ? facade->lPlayerResource()->PlayerGold()
                         : 0;
    bool created = false;
    // The callback captures created by reference and the flag is read right after this call, so
    // the callback has to run inside the call, not later. The outer assignment to m_LoadOutcome
    // happens only after that, which is why the callback sets it too.
    m_LoadOutcome =
        m_Store.OnLoadPlayerData(m_iThemaCount, gold,
                                 [this, facade, &created]
                                 {
                                     created = true;
                                     // The record is live from here on: the gift's stock changes save into
                                     // it.
                                     m_LoadOutcome = PlayerSaveStore::LoadOutcome::CreatedNew;
                                     // The parts take the new record before the reward is given,
                                     // so this hand-out cannot overwrite what the reward adds.
                                     OnAlloctionPlayerData();
                                     if (facade != nullptr && facade->lPlayerInventoryManager() != nullptr)
                                     {
                                         facade->lPlayerInventoryManager()->OnNewUserReward();
                                     }
                                 });
    // A created record was already handed out in the callback; one read from the file still has to
    // be.
    if (!created)
    {
        OnAlloctionPlayerData();
    }
    if (PlayerSaveStore::s_bWriteBehind)
    {
        m_Store.BeginWriteBehind(); // from here on a save costs the frame only a copy of the record
    }
}

// A facade set through SetPlayerManagerInterface wins over the stage context's. Both can be null,
// so callers test the result.
lPlayerManager* PlayerLoadManager::Facade() const
{
    return m_lPlayerManager != nullptr ? m_lPlayerManager : StageContext::Player();
}

bool PlayerLoadManager::RecordReady(const char* what) const
{
    // Tests only that there is an outcome, not which one: after Start has loaded, every kind of
    // outcome lets saves through.
    if (m_LoadOutcome.has_value())
    {
        return true;
    }
    Debug::LogWarning(std::string("progress not saved (") + what +
                      "): the progress file has not been read yet");
    return false;
}

void PlayerLoadManager::OnAlloctionPlayerData()
{
    lPlayerManager* facade = Facade();
    if (facade == nullptr)
    {
        return;
    }
    JsonDataType::PlayerSaveData& record = m_Store.SaveData();
    if (facade->lPlayerResource() != nullptr)
    {
        // SetPlayerGold tells the change listeners but, unlike OnAddGold, does not save, so
        // handing out a record does not write it straight back.
        facade->lPlayerResource()->SetPlayerGold(record.PlayerGold());
    }
    if (facade->lPlayerInventoryManager() != nullptr)
    {
        facade->lPlayerInventoryManager()->OnAlloctionPlayerInventoryData(
            record.LauncherList(), record.BallInventoryList(), record.BuffList(),
            record.PlayerSelectItem().SelectLauncherType(), record.PlayerSelectItem().SelectBallType());
    }
}

// A part that is missing leaves its values in the record as they were, so they are not reset to
// zero.
void PlayerLoadManager::OnRenewPlayerData(JsonDataType::PlayerSaveData& record) const
{
    lPlayerManager* facade = Facade();
    if (facade == nullptr)
    {
        return;
    }
    if (facade->lPlayerResource() != nullptr)
    {
        record.SetPlayerGold(facade->lPlayerResource()->PlayerGold());
    }
    if (facade->lPlayerInventoryManager() != nullptr)
    {
        record.PlayerSelectItem().SetSelectBallType(facade->lPlayerInventoryManager()->SelectBallType());
        record.PlayerSelectItem().SetSelectLauncherType(facade->lPlayerInventoryManager()->SelecetLauncher());
    }
}

// --- launch-cycle hand-shake

void PlayerLoadManager::OnLoadComplete()
{
    // The signals may come in either order: if this one is first, StartGame returns at its flag
    // test and the call from OnObjectInitComplete gets through.
    m_bLoadComplete = true;
    ++m_iLoadCompleteCount;
    // Points the registry's BallListInput at OnObjectInitComplete for this stage.
    if (StageContext::Registry() != nullptr)
    {
        StageContext::Registry()->OnSetPlayerManager(StageContext::Player());
    }
    StartGame();
}

void PlayerLoadManager::OnObjectInitComplete()
{
    m_bObjectInitComplete = true;
    // A stage with a tutorial counts twice, once when the tutorial opens and once when it closes.
    ++m_iObjectInitCompleteCount;
    // A tutorial for this stage stops here and calls us again when it closes.
    TutorialManager* tutorial =
        StageContext::Process() != nullptr ? StageContext::Process()->Tutorial() : nullptr;
    if (tutorial != nullptr && tutorial->OnShowTutorial())
    {
        // The counter stands beside the tutorial: it shows this stage's balls, not none.
        ObjectfindManager* registry = StageContext::Registry();
        if (lBallCountUI* counter = StageContext::Current().BallCount();
            counter != nullptr && registry != nullptr && registry->OnGetBallObjects() != nullptr)
        {
            counter->OnRenewBallCount(static_cast<int>(registry->OnGetBallObjects()->size()));
        }
        return;
    }
    StartGame();
}

void PlayerLoadManager::StartGame()
{
    if (!m_bLoadComplete || !m_bObjectInitComplete)
    {
        return;
    }
    lPlayerManager* facade = Facade();
    // Returns with both flags still up, so a later call can still start the stage.
    if (facade == nullptr)
    {
        return;
    }
    ++m_iStartCount;
    if (facade->lPlayerBallManager() != nullptr)
    {
        // The ball list is set before input starts, so the first shot finds its balls.
        facade->lPlayerBallManager()->OnSetBallList();
    }
    if (facade->lPlayerInputManager() != nullptr)
    {
        facade->lPlayerInputManager()->OnStartInputBall();
    }
    // Lowered before the start listeners run, so a signal that one of them raises is kept for the
    // next cycle.
    m_bLoadComplete = false;
    m_bObjectInitComplete = false;
    if (StageContext::Process() != nullptr)
    {
        StageContext::Process()->SetbGameProceeding(true);
    }
    if (m_StartGame.HasTargets())
    {
        m_StartGame.Invoke();
    }
}

// --- the record and its file

void PlayerLoadManager::OnFileSave()
{
    if (RecordReady("save"))
    {
        m_Store.OnFileSave();
    }
}

// Makes a change and its save succeed or fail together. With 500 gold and a price of 200, the
// record first takes 500, the change lowers the holder to 300, and a refused save puts 500 back in
// both the record and the holder.
bool PlayerLoadManager::OnSaveAsOne(const std::function<void()>& change)
{
    // Refused before the change runs, so nothing is charged or granted.
    if (!RecordReady("purchase"))
    {
        return false;
    }
    // What the player's parts hold now is what a refused save goes back to.
    OnRenewPlayerData(m_Store.SaveData());
    if (m_Store.OnSaveAsOne(change))
    {
        return true;
    }
    // The record went back: the gold and the stock the player's parts hold go back with it.
    OnAlloctionPlayerData();
    lPlayerManager* facade = Facade();
    if (facade != nullptr && facade->lPlayerInventoryManager() != nullptr)
    {
        facade->lPlayerInventoryManager()->OnBuffTextRenew();
    }
    // Sent last, so listeners that read the parts see the restored values.
    m_RecordReplaced.Invoke();
    return false;
}

void PlayerLoadManager::OnPlayerJsonDataSave(int iScore)
{
    if (!RecordReady("stage clear"))
    {
        return;
    }
    const StageStuct stage =
        StageContext::Process() != nullptr ? StageContext::Process()->StageInStage() : StageStuct{};
    lPlayerManager* facade = Facade();
    // Without a gold holder the record's own gold is passed, which keeps the amount unchanged.
    const int gold = facade != nullptr && facade->lPlayerResource() != nullptr
                         ? facade->lPlayerResource()->PlayerGold()
                         : m_Store.SaveData().PlayerGold();
    m_Store.SaveData().OnSetStageClearDataSave(stage.iThema, stage.iStageInStage, gold, iScore);
    OnFileSave();
}

void PlayerLoadManager::OnAlloctionBuffItem(BuffItemType _BuffItemType, bool bAddBuffItem)
{
    if (RecordReady("item stock"))
    {
        m_Store.OnAlloctionBuffItem(_BuffItemType, bAddBuffItem);
    }
}

bool PlayerLoadManager::OnStageUnLock(int iStage, int iStageinStage)
{
    return m_Store.OnStageUnLock(iStage, iStageinStage);
}

bool PlayerLoadManager::OnLoadPlayerData(std::string_view PlayerData)
{
    // A text the store refuses leaves the parts as they are and tells no listener.
    if (!m_Store.OnLoadPlayerData(PlayerData))
    {
        return false;
    }
    OnAlloctionPlayerData();
    m_RecordReplaced.Invoke();
    return true;
}

void PlayerLoadManager::PurchaseAd()
{
    if (RecordReady("advertisement removal"))
    {
        m_Store.PurchaseAd();
    }
}
