/*
 * Holds a player's progress in memory, changes it when a stage is cleared, and turns it into JSON
 * text and back. Writing runs from ToJsonText through ToJson, which asks each theme and the
 * selected items for their own part. Reading runs the other way, from FromJsonText through
 * FromJson, and builds a separate record that is returned only when every check has passed, so a
 * refused text leaves no half-filled record behind. Stage and theme indices count from 0 and are
 * checked against the lists before use.
 */
#include "data/PlayerSaveData.h"

#include "data/EnumNames.h"
#include "data/JsonFieldReader.h"
#include "engine/Debug.h"
#include "engine/Json.h"

namespace JsonDataType
{
namespace
{
// Builds the entries a theme starts with: stage 0 is open and the other 53 are closed until a
// clear opens them.
JsonThemaData NewThema()
{
    JsonThemaData thema;
    thema.StageDataList().reserve(PlayerSaveData::kStageEntriesPerThema);
    for (int i = 0; i < PlayerSaveData::kStageEntriesPerThema; ++i)
    {
        thema.StageDataList().emplace_back(i == 0);
    }
    return thema;
}

template <typename E> nlohmann::ordered_json EnumArray(const std::vector<E>& list)
{
    // Made an array explicitly, because a default JSON value is null and an empty list would then
    // be written as null instead of [].
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (E v : list)
    {
        out.push_back(static_cast<std::int32_t>(v));
    }
    return out;
}
} // namespace

// The ball and launcher lists keep their member defaults, so a new record already owns the normal
// ball and the normal launcher.
PlayerSaveData::PlayerSaveData(int HadThema, int ThemaCount, int /*StageCount*/, int Gold, bool AdRemove)
    : iHadThema(HadThema), iPlayerGold(Gold), m_bAdRemove(AdRemove)
{
    OnFillThemaList(ThemaCount);
}

void PlayerSaveData::OnFillThemaList(int ThemaCount)
{
    // Only ever appends, so themes already in the list keep their progress. With 3 themes held and
    // ThemaCount 5 two are added; with ThemaCount 2 nothing changes.
    while (static_cast<int>(JsonThemaDataList.size()) < ThemaCount)
    {
        JsonThemaDataList.push_back(NewThema());
    }
}

void PlayerSaveData::OnSetStageClearDataSave(int ThemaIdx, int Stageidx, int iGold, int Score)
{
    // iGold is the new total and replaces the old one; it is not added to it. It is set before the
    // index check, so the gold is kept even when the stage is not in the record.
    iPlayerGold = iGold;
    if (ThemaIdx < 0 || ThemaIdx >= static_cast<int>(JsonThemaDataList.size()) || Stageidx < 0 ||
        Stageidx >= static_cast<int>(JsonThemaDataList[ThemaIdx].StageDataList().size()))
    {
        Debug::LogWarning("clear of theme " + std::to_string(ThemaIdx) + " stage " +
                          std::to_string(Stageidx) + " not recorded: the progress record has no such stage");
        return;
    }
    std::vector<JsonStageData>& stages = JsonThemaDataList[ThemaIdx].StageDataList();
    JsonStageData& stage = stages[Stageidx];
    // An equal or lower score leaves the stage and its successor as they are. With 2 stars stored,
    // a clear with 2 returns here and one with 3 goes on.
    if (stage.ClearScore() >= Score)
    {
        return;
    }
    stage.OnSetStageData(true, Score);
    // In a theme of 54 entries, clearing stage 10 opens stage 11. Clearing stage 53 finds no entry
    // 54, so stage 0 of the next theme is opened instead, and after the last theme nothing is.
    if (Stageidx + 1 < static_cast<int>(stages.size()))
    {
        stages[Stageidx + 1].SetOpenStage(true);
    }
    else if (ThemaIdx + 1 < static_cast<int>(JsonThemaDataList.size()) &&
             !JsonThemaDataList[ThemaIdx + 1].StageDataList().empty())
    {
        JsonThemaDataList[ThemaIdx + 1].StageDataList()[0].SetOpenStage(true);
    }
}

// An unknown theme counts as 0 stars, and so does an iCount of 0 or less. Scores of 3, 2 and 1
// with an iCount of 2 give 5.
int PlayerSaveData::OnGetThemaSumStar(int iThema, int iCount) const
{
    if (iThema < 0 || iThema >= static_cast<int>(JsonThemaDataList.size()))
    {
        return 0;
    }
    const std::vector<JsonStageData>& stages = JsonThemaDataList[iThema].StageDataList();
    int sum = 0;
    for (int i = 0; i < iCount && i < static_cast<int>(stages.size()); ++i)
    {
        sum += stages[i].ClearScore();
    }
    return sum;
}

// An ordered_json keeps keys in the order they are first assigned, so the order of these
// statements is the order in the file.
nlohmann::ordered_json PlayerSaveData::ToJson() const
{
    nlohmann::ordered_json themes = nlohmann::ordered_json::array();
    for (const JsonThemaData& thema : JsonThemaDataList)
    {
        themes.push_back(thema.ToJson());
    }
    nlohmann::ordered_json out;
    out["iHadThema"] = iHadThema;
    out["JsonThemaDataList"] = std::move(themes);
    out["iPlayerGold"] = iPlayerGold;
    out["m_bAdRemove"] = m_bAdRemove;
    out["m_BallInventoryList"] = EnumArray(m_BallInventoryList);
    out["m_LauncherList"] = EnumArray(m_LauncherList);
    out["m_BuffList"] = EnumArray(m_BuffList);
    out["m_JsonPlayerSelectItem"] = m_JsonPlayerSelectItem.ToJson();
    if (!m_GrantedPurchaseList.empty())
    {
        out["m_GrantedPurchaseList"] = m_GrantedPurchaseList;
    }
    return out;
}

std::string PlayerSaveData::ToJsonText(bool indented) const
{
    // An indent of -1 makes dump put everything on one line.
    return ToJson().dump(indented ? 4 : -1);
}

std::optional<PlayerSaveData> PlayerSaveData::FromJson(const nlohmann::json& value, std::string& error)
{
    if (!value.is_object())
    {
        error = "expected an object at the top";
        return std::nullopt;
    }
    PlayerSaveData data;
    const std::string top;
    // The chain stops at the first reader that fails, so error describes the first bad key in this
    // order.
    if (!JsonFieldReader::ReadInt(value, "iHadThema", top, data.iHadThema, error) ||
        !JsonFieldReader::ReadInt(value, "iPlayerGold", top, data.iPlayerGold, error) ||
        !JsonFieldReader::ReadBool(value, "m_bAdRemove", top, data.m_bAdRemove, error) ||
        !JsonFieldReader::ReadEnumList(value, "m_BallInventoryList", top, EnumNames::IsBallType,
                                       data.m_BallInventoryList, error) ||
        !JsonFieldReader::ReadEnumList(value, "m_LauncherList", top, EnumNames::IsLauncherType,
                                       data.m_LauncherList, error) ||
        !JsonFieldReader::ReadEnumList(value, "m_BuffList", top, EnumNames::IsBuffItem, data.m_BuffList,
                                       error))
    {
        return std::nullopt;
    }

    if (auto it = value.find("JsonThemaDataList"); it != value.end())
    {
        if (!it->is_array())
        {
            error = "JsonThemaDataList: expected an array";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            const std::string at = "JsonThemaDataList[" + std::to_string(i) + "]";
            auto thema = JsonThemaData::FromJson((*it)[i], at, error);
            if (!thema)
            {
                return std::nullopt;
            }
            // The game only ever grows a theme's list, so a short one is damage, not an old format.
            if (thema->StageDataList().size() < static_cast<std::size_t>(kStageEntriesPerThema))
            {
                error = at + ".JsonStageDataList: " + std::to_string(thema->StageDataList().size()) +
                        " stages, expected at least " + std::to_string(kStageEntriesPerThema);
                return std::nullopt;
            }
            data.JsonThemaDataList.push_back(std::move(*thema));
        }
    }

    // The game never writes these; a record holding them is damaged, and would hand the player a debt
    // or lock every theme. (A record without themes is given fresh ones when it is loaded.)
    if (data.iPlayerGold < 0)
    {
        error = "iPlayerGold: " + std::to_string(data.iPlayerGold) + ", expected 0 or more";
        return std::nullopt;
    }
    // One past the last theme is where finishing the last theme leaves it.
    if (data.iHadThema < 0 ||
        (!data.JsonThemaDataList.empty() && data.iHadThema > static_cast<int>(data.JsonThemaDataList.size())))
    {
        error = "iHadThema: " + std::to_string(data.iHadThema) + ", expected 0 to " +
                std::to_string(data.JsonThemaDataList.size());
        return std::nullopt;
    }

    if (auto it = value.find("m_JsonPlayerSelectItem"); it != value.end())
    {
        auto select = JsonPlayerSelectItem::FromJson(*it, "m_JsonPlayerSelectItem", error);
        if (!select)
        {
            return std::nullopt;
        }
        data.m_JsonPlayerSelectItem = *select;
    }

    // A record without this key is accepted and leaves the list empty; one entry that is not a
    // string refuses the whole record.
    if (auto it = value.find("m_GrantedPurchaseList"); it != value.end())
    {
        if (!it->is_array())
        {
            error = "m_GrantedPurchaseList: expected an array";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            if (!(*it)[i].is_string())
            {
                error = "m_GrantedPurchaseList[" + std::to_string(i) + "]: expected a string";
                return std::nullopt;
            }
            data.m_GrantedPurchaseList.push_back((*it)[i].get<std::string>());
        }
    }
    return data;
}

// Text that is not JSON ends here with the parser's reason; FromJson judges the content.
std::optional<PlayerSaveData> PlayerSaveData::FromJsonText(std::string_view text, std::string& error)
{
    auto value = Json::Parse(text, error);
    if (!value)
    {
        return std::nullopt;
    }
    return FromJson(*value, error);
}
} // namespace JsonDataType
