#pragma once
// One stage of the progress record: opened, cleared, best star count.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace JsonDataType
{
class JsonStageData
{
  public:
    JsonStageData() = default;
    explicit JsonStageData(bool OpenStage) : bOpenStage(OpenStage) {}

    void OnSetStageData(bool Clear, int ClearScore)
    {
        bClear = Clear;
        iClearScore = ClearScore;
    }

    int ClearScore() const { return iClearScore; }
    void SetClearScore(int value) { iClearScore = value; }
    bool bStageClear() const { return bClear; }
    bool OpenStage() const { return bOpenStage; }
    void SetOpenStage(bool value) { bOpenStage = value; }

    nlohmann::ordered_json ToJson() const;
    // Missing keys keep their defaults; a key of the wrong type is refused, naming `where`.
    static std::optional<JsonStageData> FromJson(const nlohmann::json& value, const std::string& where,
                                                 std::string& error);

    bool operator==(const JsonStageData&) const = default;

  private:
    bool bClear = false;
    int iClearScore = 0;
    bool bOpenStage = false;
};
} // namespace JsonDataType
