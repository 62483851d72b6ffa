/*
 * Keeps one launcher choice and one ball choice, both starting at the normal kind, together with
 * their JSON form. The setters store what they are given; the test for known values happens on the
 * way in from JSON.
 */
#pragma once
// The skins the player has selected.

#include "data/GameEnums.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace JsonDataType
{
class JsonPlayerSelectItem
{
  public:
    BallType SelectBallType() const { return m_SelectBallType; }
    void SetSelectBallType(BallType value) { m_SelectBallType = value; }
    LauncherType SelectLauncherType() const { return m_SelectLauncherType; }
    void SetSelectLauncherType(LauncherType value) { m_SelectLauncherType = value; }

    nlohmann::ordered_json ToJson() const;
    // Gives nullopt and fills `error` when the value is no object or a key is bad.
    static std::optional<JsonPlayerSelectItem> FromJson(const nlohmann::json& value, const std::string& where,
                                                        std::string& error);

    bool operator==(const JsonPlayerSelectItem&) const = default;

  private:
    LauncherType m_SelectLauncherType = LauncherType::NormalLauncher;
    BallType m_SelectBallType = BallType::NormalBall;
};
} // namespace JsonDataType
