/*
 * Owns the stage list of one theme and converts it to and from JSON. Stages carry no number of
 * their own, so inserting or erasing in the middle hands the progress of later stages to their
 * neighbours.
 */
#pragma once
// One theme of the progress record: its stages, by stage number.

#include "data/JsonStageData.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace JsonDataType
{
class JsonThemaData
{
  public:
    // Refers to the list itself, so changes made through it alter this record.
    std::vector<JsonStageData>& StageDataList() { return JsonStageDataList; }
    const std::vector<JsonStageData>& StageDataList() const { return JsonStageDataList; }
    void SetStageDataList(std::vector<JsonStageData> list) { JsonStageDataList = std::move(list); }

    nlohmann::ordered_json ToJson() const;
    static std::optional<JsonThemaData> FromJson(const nlohmann::json& value, const std::string& where,
                                                 std::string& error);

    bool operator==(const JsonThemaData&) const = default;

  private:
    std::vector<JsonStageData> JsonStageDataList;
};
} // namespace JsonDataType
