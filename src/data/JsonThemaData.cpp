/*
 * Saves a theme as an object holding one array of stages and rebuilds it, leaving each element to
 * JsonStageData. Array position is the only thing that identifies a stage, so both directions keep
 * the order.
 */
#include "data/JsonThemaData.h"

#include "data/JsonFieldReader.h"

namespace JsonDataType
{
nlohmann::ordered_json JsonThemaData::ToJson() const
{
    // Made an array explicitly: a theme without stages is then written as [] and not as null,
    // which FromJson would refuse.
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    for (const JsonStageData& stage : JsonStageDataList)
    {
        stages.push_back(stage.ToJson());
    }
    nlohmann::ordered_json out;
    out["JsonStageDataList"] = std::move(stages);
    return out;
}

std::optional<JsonThemaData> JsonThemaData::FromJson(const nlohmann::json& value, const std::string& where,
                                                     std::string& error)
{
    if (!value.is_object())
    {
        error = where + ": expected an object";
        return std::nullopt;
    }
    JsonThemaData thema;
    auto it = value.find("JsonStageDataList");
    if (it == value.end())
    {
        return thema;
    }
    const std::string at = JsonFieldReader::Where(where, "JsonStageDataList");
    if (!it->is_array())
    {
        error = at + ": expected an array";
        return std::nullopt;
    }
    thema.JsonStageDataList.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        auto stage = JsonStageData::FromJson((*it)[i], at + "[" + std::to_string(i) + "]", error);
        if (!stage)
        {
            // One bad stage refuses the whole theme; skipping it would move the later stages down
            // by one position.
            return std::nullopt;
        }
        thema.JsonStageDataList.push_back(*stage);
    }
    return thema;
}
} // namespace JsonDataType
