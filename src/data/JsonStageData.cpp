/*
 * Writes a stage's cleared flag, star count and open flag as one JSON object and reads them back
 * with checks. The reads are chained, so the first failure skips the rest and its message is the
 * one reported.
 */
#include "data/JsonStageData.h"

#include "data/JsonFieldReader.h"

namespace JsonDataType
{
nlohmann::ordered_json JsonStageData::ToJson() const
{
    nlohmann::ordered_json out;
    out["bClear"] = bClear;
    out["iClearScore"] = iClearScore;
    out["bOpenStage"] = bOpenStage;
    return out;
}

std::optional<JsonStageData> JsonStageData::FromJson(const nlohmann::json& value, const std::string& where,
                                                     std::string& error)
{
    if (!value.is_object())
    {
        error = where + ": expected an object";
        return std::nullopt;
    }
    JsonStageData stage;
    if (!JsonFieldReader::ReadBool(value, "bClear", where, stage.bClear, error) ||
        !JsonFieldReader::ReadInt(value, "iClearScore", where, stage.iClearScore, error) ||
        !JsonFieldReader::ReadBool(value, "bOpenStage", where, stage.bOpenStage, error))
    {
        return std::nullopt;
    }
    // Tested after the reads, so an absent score passes with its default 0. The setters do not
    // apply this limit: callers must stay within 0 to 3, or the saved stage is refused when
    // loaded.
    if (stage.iClearScore < 0 || stage.iClearScore > 3)
    {
        error = where + ".iClearScore: " + std::to_string(stage.iClearScore) + ", expected 0 to 3 stars";
        return std::nullopt;
    }
    return stage;
}
} // namespace JsonDataType
