#pragma once
// The progress manager: the hand-shake with the stage loader that starts each stage's launch cycle
// once both the objects are placed and the stage is ready, and the live progress record with its
// file. Before its first frame it joins the success callbacks, then reads or creates the file and
// hands the record to the player's parts.

#include "data/PlayerSaveStore.h"
#include "engine/Behaviour.h"
#include "world/lPlayerLoadManager.h"

class PlayerLoadManager : public Behaviour, public lPlayerLoadManager
{
    TS_BEHAVIOUR(PlayerLoadManager)
  public:
    void OnLoadComplete() override;
    void OnObjectInitComplete() override;
    void AddLoadComplete(OnVoidDelegate& list) override
    {
        list.Add(this, &PlayerLoadManager::OnLoadComplete);
    }
    void AddObjectInitComplete(OnVoidDelegate& list) override
    {
        list.Add(this, &PlayerLoadManager::OnObjectInitComplete);
    }
    void OnPlayerJsonDataSave(int iScore) override;
    void OnAlloctionBuffItem(BuffItemType _BuffItemType, bool bAddBuffItem) override;
    void OnFileSave() override;
    bool OnSaveAsOne(const std::function<void()>& change) override;
    bool OnThemaUnLock(int Idx) const override { return m_Store.OnThemaUnLock(Idx); }
    bool OnStageUnLock(int iStage, int iStageinStage) override;
    std::string OnGetPlayerJsondata() const override { return m_Store.OnGetPlayerJsondata(); }
    bool OnLoadPlayerData(std::string_view PlayerData) override;
    void PurchaseAd() override;
    OnVoidDelegate& OnStartGame() override { return m_StartGame; }
    OnVoidDelegate& OnRecordReplaced() override { return m_RecordReplaced; }
    void SetPlayerManagerInterface(lPlayerManager* manager) override { m_lPlayerManager = manager; }
    JsonDataType::PlayerSaveData& SaveData() override { return m_Store.SaveData(); }
    bool AdRemove() const override { return m_Store.SaveData().AdRemove(); }
    void StartGame();

    // Hands the live record to the gold holder and the inventory.
    void OnAlloctionPlayerData();
    // First step of every save: gold and selected skins back into the record.
    void OnRenewPlayerData(JsonDataType::PlayerSaveData& record) const;

    std::string OnSetLoadPath() const { return m_Store.OnSetLoadPath(); }
    std::string OnSetTempLoadPath() const { return m_Store.OnSetTempLoadPath(); }
    // How the record came to be at start-up; empty until then.
    std::optional<PlayerSaveStore::LoadOutcome> LoadOutcome() const { return m_LoadOutcome; }
    int SaveCount() const { return m_iSaveCount; }
    // Waits until every save handed to the writer is on disk (a purchase is told complete only then);
    // false when the newest save could not be written.
    bool FlushSaves() { return m_Store.Flush(); }

    // The facade on this node.
    lPlayerManager* m_lPlayerManager = nullptr;
    bool m_bLoadComplete = false;
    bool m_bObjectInitComplete = false;
    // Themes of a new progress record; set in the scene.
    int m_iThemaCount = 2;
    OnVoidDelegate m_StartGame;
    OnVoidDelegate m_RecordReplaced;
    int m_iLoadCompleteCount = 0;
    int m_iObjectInitCompleteCount = 0;
    int m_iStartCount = 0;

  protected:
    void Start() override;

  private:
    lPlayerManager* Facade() const;
    // Until the file has been read, the record is a blank one: saving it would overwrite real progress.
    bool RecordReady(const char* what) const;

    PlayerSaveStore m_Store;
    std::optional<PlayerSaveStore::LoadOutcome> m_LoadOutcome;
    int m_iSaveCount = 0;
};
