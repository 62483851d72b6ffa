#pragma once
// The whole of a player's progress. Written as JSON with keys in declaration order; the file and the
// cloud copy both depend on that order and on the key names, so neither may change.
//
// The one key added later, "m_GrantedPurchaseList", is written only when it holds something and last,
// so a record without it is the same text as before and an older game reading a newer record ignores it.

#include "data/GameEnums.h"
#include "data/JsonPlayerSelectItem.h"
#include "data/JsonThemaData.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JsonDataType
{
class PlayerSaveData
{
  public:
    // Every theme gets this many stage entries, whatever its real stage count; longer themes grow
    // their lists on demand.
    static constexpr int kStageEntriesPerThema = 54;

    PlayerSaveData() = default;
    // StageCount is accepted for the caller's convenience and not used: see kStageEntriesPerThema.
    PlayerSaveData(int HadThema, int ThemaCount, int StageCount, int Gold, bool AdRemove);

    int HadThema() const { return iHadThema; }
    void SetHadThema(int value) { iHadThema = value; }
    std::vector<JsonThemaData>& ThemaList() { return JsonThemaDataList; }
    const std::vector<JsonThemaData>& ThemaList() const { return JsonThemaDataList; }
    void SetThemaList(std::vector<JsonThemaData> list) { JsonThemaDataList = std::move(list); }
    int PlayerGold() const { return iPlayerGold; }
    void SetPlayerGold(int value) { iPlayerGold = value; }
    bool AdRemove() const { return m_bAdRemove; }
    void SetAdRemove(bool value) { m_bAdRemove = value; }
    std::vector<BallType>& BallInventoryList() { return m_BallInventoryList; }
    const std::vector<BallType>& BallInventoryList() const { return m_BallInventoryList; }
    std::vector<LauncherType>& LauncherList() { return m_LauncherList; }
    const std::vector<LauncherType>& LauncherList() const { return m_LauncherList; }
    std::vector<BuffItemType>& BuffList() { return m_BuffList; }
    const std::vector<BuffItemType>& BuffList() const { return m_BuffList; }
    JsonPlayerSelectItem& PlayerSelectItem() { return m_JsonPlayerSelectItem; }
    const JsonPlayerSelectItem& PlayerSelectItem() const { return m_JsonPlayerSelectItem; }
    // Store transactions granted in this record whose receipt the store may still hold as pending:
    // saved with the grant itself, so a grant is never made twice for one purchase.
    std::vector<std::string>& GrantedPurchaseList() { return m_GrantedPurchaseList; }
    const std::vector<std::string>& GrantedPurchaseList() const { return m_GrantedPurchaseList; }

    // Records a clear: always takes the gold; a better star count marks the stage and opens the next one
    // (or the first stage of the next theme after the last entry).
    void OnSetStageClearDataSave(int ThemaIdx, int Stageidx, int iGold, int Score);
    // Stars of the first iCount stages of the theme, stopping at the end of its list.
    int OnGetThemaSumStar(int iThema, int iCount) const;

    // Appends fresh themes (stage 0 open) until there are ThemaCount of them, so a record written when
    // the game had fewer themes still has an entry for every theme.
    void OnFillThemaList(int ThemaCount);

    nlohmann::ordered_json ToJson() const;
    // Indented for the progress file, compact for the cloud copy.
    std::string ToJsonText(bool indented) const;

    // Reads a record back. Missing keys keep the defaults of an empty record; anything of the wrong shape
    // (wrong type, a theme with fewer than 54 stages, an unknown skin or item number) is refused with a
    // one-line reason that names the key.
    static std::optional<PlayerSaveData> FromJson(const nlohmann::json& value, std::string& error);
    static std::optional<PlayerSaveData> FromJsonText(std::string_view text, std::string& error);

    bool operator==(const PlayerSaveData&) const = default;

  private:
    int iHadThema = 0;
    std::vector<JsonThemaData> JsonThemaDataList;
    int iPlayerGold = 0;
    bool m_bAdRemove = false;
    std::vector<BallType> m_BallInventoryList{BallType::NormalBall};
    std::vector<LauncherType> m_LauncherList{LauncherType::NormalLauncher};
    std::vector<BuffItemType> m_BuffList;
    JsonPlayerSelectItem m_JsonPlayerSelectItem;
    std::vector<std::string> m_GrantedPurchaseList;
};
} // namespace JsonDataType
