#include "data/MapData.h"

#include "data/JsonFieldReader.h"
#include "engine/Json.h"

#include <cmath>
#include <limits>

namespace
{
using JsonFieldReader::Where;

bool Fail(std::string& error, const std::string& where, const char* expected)
{
    return JsonFieldReader::Fail(error, where, expected);
}

// Numbers become 32-bit floats; one that does not fit would turn into infinity and fling an object
// out of the world, so it is refused like a wrong type.
bool AsFloat(const nlohmann::json& value, const std::string& where, float& out, std::string& error)
{
    if (!value.is_number())
    {
        return Fail(error, where, "a number");
    }
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        return Fail(error, where, "a number that fits a float");
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadFloat(const nlohmann::json& object, const char* key, const std::string& where, float& out,
               std::string& error)
{
    auto it = object.find(key);
    return it == object.end() || AsFloat(*it, Where(where, key), out, error);
}

bool ReadText(const nlohmann::json& object, const char* key, const std::string& where,
              std::optional<std::string>& out, std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    if (it->is_null())
    {
        out.reset();
        return true;
    }
    if (!it->is_string())
    {
        return Fail(error, Where(where, key), "a text or null");
    }
    out = it->get<std::string>();
    return true;
}

bool ReadPoint(const nlohmann::json& value, const std::string& where, Vector3& out, std::string& error)
{
    if (!value.is_object())
    {
        return Fail(error, where, "a point {x, y, z}");
    }
    return ReadFloat(value, "x", where, out.x, error) && ReadFloat(value, "y", where, out.y, error) &&
           ReadFloat(value, "z", where, out.z, error);
}

bool ReadPoints(const nlohmann::json& value, const std::string& where, std::vector<Vector3>& out,
                std::string& error)
{
    if (!value.is_array())
    {
        return Fail(error, where, "an array of points");
    }
    std::vector<Vector3> points(value.size());
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (!ReadPoint(value[i], where + "[" + std::to_string(i) + "]", points[i], error))
        {
            return false;
        }
    }
    out = std::move(points);
    return true;
}

bool ReadEntry(const nlohmann::json& value, const std::string& where, JsonObjectParent& entry,
               std::string& error)
{
    if (!value.is_object())
    {
        return Fail(error, where, "an entry object");
    }
    int type = static_cast<int>(entry.m_eObjectType);
    if (!ReadFloat(value, "fx", where, entry.fx, error) || !ReadFloat(value, "fy", where, entry.fy, error) ||
        !ReadFloat(value, "fRot", where, entry.fRot, error) ||
        !ReadText(value, "strName", where, entry.strName, error) ||
        !JsonFieldReader::ReadInt(value, "m_eObjectType", where, type, error) ||
        !JsonFieldReader::ReadBool(value, "m_bHasParent", where, entry.m_bHasParent, error) ||
        !JsonFieldReader::ReadBool(value, "m_bHasVariable", where, entry.m_bHasVariable, error))
    {
        return false;
    }
    entry.m_eObjectType = static_cast<ObjectType>(type);
    if (auto it = value.find("m_MovingPoints"); it != value.end())
    {
        if (!ReadPoints(*it, Where(where, "m_MovingPoints"), entry.m_MovingPoints, error))
        {
            return false;
        }
    }
    if (auto it = value.find("m_HasVariableList"); it != value.end() && !it->is_null())
    {
        std::vector<Vector3> points;
        if (!ReadPoints(*it, Where(where, "m_HasVariableList"), points, error))
        {
            return false;
        }
        entry.m_HasVariableList = std::move(points);
    }
    return true;
}
} // namespace

std::unique_ptr<MapData> MapData::FromJsonText(std::string_view text, std::string& error)
{
    std::string parseError;
    auto json = Json::Parse(text, parseError);
    if (!json)
    {
        error = "not JSON: " + parseError;
        return nullptr;
    }
    if (!json->is_object())
    {
        error = "expected a stage object";
        return nullptr;
    }
    auto map = std::make_unique<MapData>();
    const std::string top;
    if (!JsonFieldReader::ReadInt(*json, "iStageLevel", top, map->iStageLevel, error) ||
        !JsonFieldReader::ReadInt(*json, "iInStageLevel", top, map->iInStageLevel, error) ||
        !JsonFieldReader::ReadInt(*json, "iBallCount", top, map->iBallCount, error) ||
        !ReadFloat(*json, "fCameraSizeX", top, map->fCameraSizeX, error) ||
        !ReadFloat(*json, "fCameraSizeY", top, map->fCameraSizeY, error) ||
        !ReadText(*json, "strMapTextureName", top, map->strMapTextureName, error))
    {
        return nullptr;
    }
    // Every ball is a pooled object made at load time: a count in the millions would stall the game.
    if (map->iBallCount < 0 || map->iBallCount > kMaxBallCount)
    {
        error = "iBallCount: expected a count from 0 to " + std::to_string(kMaxBallCount);
        return nullptr;
    }
    if (auto it = json->find("m_ObjectParentList"); it != json->end())
    {
        if (!it->is_array())
        {
            error = "m_ObjectParentList: expected an array";
            return nullptr;
        }
        map->m_ObjectParentList.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
        {
            if (!ReadEntry((*it)[i], "m_ObjectParentList[" + std::to_string(i) + "]",
                           map->m_ObjectParentList[i], error))
            {
                return nullptr;
            }
        }
    }
    return map;
}

void MapData::OnMapDataInit(int StageLevel, int InStageLevel, int BallCount, float CameraSizeX,
                            float CameraSizeY, std::optional<std::string> mapTextureName)
{
    iStageLevel = StageLevel;
    iInStageLevel = InStageLevel;
    iBallCount = BallCount;
    fCameraSizeX = CameraSizeX;
    fCameraSizeY = CameraSizeY;
    strMapTextureName = std::move(mapTextureName);
}

std::string MapData::StageInStage() const
{
    return std::to_string(iStageLevel) + "-" + std::to_string(iInStageLevel) + ".Json";
}
