/*
 * Turns the player's selection into a JSON object of two integers and back. Reading starts from a
 * default-built item, so an absent key yields the normal launcher or ball, while the first bad key
 * ends the whole read. Both directions must spell the keys alike: a mismatch would raise no error
 * and quietly bring back the default.
 */
#include "data/JsonPlayerSelectItem.h"

#include "data/EnumNames.h"
#include "data/JsonFieldReader.h"

namespace JsonDataType
{
nlohmann::ordered_json JsonPlayerSelectItem::ToJson() const
{
    nlohmann::ordered_json out;
    out["m_SelectLauncherType"] = static_cast<std::int32_t>(m_SelectLauncherType);
    out["m_SelectBallType"] = static_cast<std::int32_t>(m_SelectBallType);
    return out;
}

std::optional<JsonPlayerSelectItem>
JsonPlayerSelectItem::FromJson(const nlohmann::json& value, const std::string& where, std::string& error)
{
    if (!value.is_object())
    {
        error = where + ": expected an object";
        return std::nullopt;
    }
    JsonPlayerSelectItem item;
    if (!JsonFieldReader::ReadEnum(value, "m_SelectLauncherType", where, EnumNames::IsLauncherType,
                                   item.m_SelectLauncherType, error) ||
        !JsonFieldReader::ReadEnum(value, "m_SelectBallType", where, EnumNames::IsBallType,
                                   item.m_SelectBallType, error))
    {
        return std::nullopt;
    }
    return item;
}
} // namespace JsonDataType
