#pragma once
// The progress manager as the rest of the game sees it: the launch-cycle hand-shake, the live progress
// record and its file.

#include "data/GameDelegates.h"
#include "data/GameEnums.h"

#include <functional>
#include <string>
#include <string_view>

class lPlayerManager;

namespace JsonDataType
{
class PlayerSaveData;
}

class lPlayerLoadManager
{
  public:
    virtual ~lPlayerLoadManager() = default;
    // The stage loader has placed the objects.
    virtual void OnLoadComplete() = 0;
    // The stage is ready (the registry's BallListInput, and again when a tutorial closes).
    virtual void OnObjectInitComplete() = 0;
    // Add OnLoadComplete, or OnObjectInitComplete, to a callback list (the loader's hand-over, the
    // registry's BallListInput) as a target the list drops when this manager goes.
    virtual void AddLoadComplete(OnVoidDelegate& list) = 0;
    virtual void AddObjectInitComplete(OnVoidDelegate& list) = 0;
    // Records the stage being played as cleared with iScore stars, then saves.
    virtual void OnPlayerJsonDataSave(int iScore) = 0;
    // One unit more of the kind in the record's stock, or one less; then saves.
    virtual void OnAlloctionBuffItem(BuffItemType _BuffItemType, bool bAddBuffItem) = 0;
    // Writes the progress file.
    virtual void OnFileSave() = 0;
    // Runs change with its saves held and writes the file once. If that write is refused, the record,
    // the gold and the stock go back to what they were before change (false).
    virtual bool OnSaveAsOne(const std::function<void()>& change) = 0;
    virtual bool OnThemaUnLock(int Idx) const = 0;
    virtual bool OnStageUnLock(int iStage, int iStageinStage) = 0;
    // The cloud copy to upload.
    virtual std::string OnGetPlayerJsondata() const = 0;
    // Replaces the live record by a downloaded cloud copy; false (record untouched) if it is refused.
    virtual bool OnLoadPlayerData(std::string_view PlayerData) = 0;
    // The removal of advertisements was bought.
    virtual void PurchaseAd() = 0;
    virtual void SetPlayerManagerInterface(lPlayerManager* manager) = 0;
    virtual JsonDataType::PlayerSaveData& SaveData() = 0;
    // Run when a stage's launch cycle starts.
    virtual OnVoidDelegate& OnStartGame() = 0;
    // Run after the live record was replaced (a cloud copy loaded, a refused save put back): what shows
    // the record follows it.
    virtual OnVoidDelegate& OnRecordReplaced() = 0;
    // Whether the player bought the removal of advertisements.
    virtual bool AdRemove() const = 0;
};
