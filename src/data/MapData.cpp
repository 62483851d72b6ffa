/*
 * Turns the text of a stage into a MapData, or into null and a message saying what was wrong.
 * FromJsonText tests the size, parses, reads the top-level fields and then passes each list entry
 * to ReadEntry, which is built on the small readers before it. The map under construction belongs
 * to a unique_ptr, so an early return discards it and the caller never sees a half-read stage.
 * Whether the stage can be played is a separate question: CheckPlayable has to be called for that,
 * since loading accepts a stage with no launcher or target.
 */
#include "data/MapData.h"

#include "data/JsonFieldReader.h"
#include "engine/Json.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
using JsonFieldReader::Where;

// Lets the readers below use the shared helper unqualified; like it, the result is always false.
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
    // Tested as a double, before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        return Fail(error, where, "a number that fits a float");
    }
    out = static_cast<float>(d);
    return true;
}

// Prints 0.5 as "0.5", where std::to_string would give "0.500000". The stream keeps six
// significant digits, so a value barely past a limit may print the same as the limit.
std::string Number(float v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// A present key outside [lo, hi] is refused with the limit it broke.
bool ReadRanged(const nlohmann::json& object, const char* key, const std::string& where, float lo, float hi,
                const char* unit, float& out, std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    const std::string at = Where(where, key);
    float v = 0.0f;
    if (!AsFloat(*it, at, v, error))
    {
        return false;
    }
    // Both ends are allowed. The negated form would refuse a NaN too, since comparisons with NaN
    // are false.
    if (!(v >= lo && v <= hi))
    {
        error = at + ": " + Number(v) + ", expected " + Number(lo) + " to " + Number(hi) + " " + unit;
        return false;
    }
    out = v;
    return true;
}

// One symmetric limit serves x, y and z, for entry positions as well as for path points.
bool ReadCoordinate(const nlohmann::json& object, const char* key, const std::string& where, float& out,
                    std::string& error)
{
    return ReadRanged(object, key, where, -MapData::kMaxCoordinate, MapData::kMaxCoordinate, "world units",
                      out, error);
}

// Three cases stay distinct: an absent key keeps the current value, null clears it, and a text
// replaces it. An empty text is therefore not the same as no text.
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

// An absent axis keeps the value the point already had. The axes are written one by one, so after
// a failure `out` may be half updated; ReadPoints copes by filling a list of its own.
bool ReadPoint(const nlohmann::json& value, const std::string& where, Vector3& out, std::string& error)
{
    if (!value.is_object())
    {
        return Fail(error, where, "a point {x, y, z}");
    }
    return ReadCoordinate(value, "x", where, out.x, error) &&
           ReadCoordinate(value, "y", where, out.y, error) && ReadCoordinate(value, "z", where, out.z, error);
}

bool ReadPoints(const nlohmann::json& value, const std::string& where, std::vector<Vector3>& out,
                std::string& error)
{
    if (!value.is_array())
    {
        return Fail(error, where, "an array of points");
    }
    // Filled aside and moved in at the end, so a bad point leaves `out` untouched. Success
    // replaces the old content, including the two default moving points of an entry, and an empty
    // array leaves no points at all.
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

// Writes straight into `entry`, so a failure can leave it partly filled. That is acceptable
// because FromJsonText then drops the whole map.
bool ReadEntry(const nlohmann::json& value, const std::string& where, JsonObjectParent& entry,
               std::string& error)
{
    if (!value.is_object())
    {
        return Fail(error, where, "an entry object");
    }
    // Starts from the entry's present kind, so a missing key keeps it. The detour through an int
    // is needed because ReadInt fills an int, not an enumeration.
    int type = static_cast<int>(entry.m_eObjectType);
    if (!ReadCoordinate(value, "fx", where, entry.fx, error) ||
        !ReadCoordinate(value, "fy", where, entry.fy, error) ||
        !ReadRanged(value, "fRot", where, -MapData::kMaxRotation, MapData::kMaxRotation, "degrees",
                    entry.fRot, error) ||
        !ReadText(value, "strName", where, entry.strName, error) ||
        !JsonFieldReader::ReadInt(value, "m_eObjectType", where, type, error) ||
        !JsonFieldReader::ReadBool(value, "m_bHasParent", where, entry.m_bHasParent, error) ||
        !JsonFieldReader::ReadBool(value, "m_bHasVariable", where, entry.m_bHasVariable, error))
    {
        return false;
    }
    // No IsKnown test here: a 42 in the text stays 42, which the fixed underlying type can hold.
    // Code that switches on the kind must expect values outside the list.
    entry.m_eObjectType = static_cast<ObjectType>(type);
    if (auto it = value.find("m_MovingPoints"); it != value.end())
    {
        if (!ReadPoints(*it, Where(where, "m_MovingPoints"), entry.m_MovingPoints, error))
        {
            return false;
        }
    }
    // Null counts as "no list" here, whereas a null m_MovingPoints is refused as not being an
    // array. The list is not compared with m_bHasVariable, so a true flag does not promise that a
    // list is present.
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
    // Comes before parsing, so an oversized text costs no parse time or memory. Exactly
    // kMaxTextBytes is still accepted.
    if (text.size() > kMaxTextBytes)
    {
        error = "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxTextBytes) + " a stage may have";
        return nullptr;
    }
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
    // The chain stops at the first bad key, so `error` describes that one. The two level numbers
    // may be any 32-bit integer, while a camera size must be at least 1, which keeps out zero and
    // negative sizes.
    if (!JsonFieldReader::ReadInt(*json, "iStageLevel", top, map->iStageLevel, error) ||
        !JsonFieldReader::ReadInt(*json, "iInStageLevel", top, map->iInStageLevel, error) ||
        !JsonFieldReader::ReadInt(*json, "iBallCount", top, map->iBallCount, error) ||
        !ReadRanged(*json, "fCameraSizeX", top, 1.0f, kMaxCameraSize, "pixels", map->fCameraSizeX, error) ||
        !ReadRanged(*json, "fCameraSizeY", top, 1.0f, kMaxCameraSize, "pixels", map->fCameraSizeY, error) ||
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
    // An absent list is valid and leaves the stage without entries; a null one is refused.
    if (auto it = json->find("m_ObjectParentList"); it != json->end())
    {
        if (!it->is_array())
        {
            error = "m_ObjectParentList: expected an array";
            return nullptr;
        }
        // Has to precede the resize below, which allocates a full record for each element.
        if (it->size() > kMaxEntries)
        {
            error = "m_ObjectParentList: " + std::to_string(it->size()) + " entries, more than the " +
                    std::to_string(kMaxEntries) + " a stage may have";
            return nullptr;
        }
        // Creates default entries up front, so ReadEntry only overwrites the keys that are
        // present. The two counters run across the whole list.
        map->m_ObjectParentList.resize(it->size());
        int launchers = 0;
        int targets = 0;
        for (size_t i = 0; i < it->size(); ++i)
        {
            const std::string at = "m_ObjectParentList[" + std::to_string(i) + "]";
            if (!ReadEntry((*it)[i], at, map->m_ObjectParentList[i], error))
            {
                return nullptr;
            }
            // Each launcher gets the stage's balls: the limit keeps the bodies in bounds.
            if (map->m_ObjectParentList[i].m_eObjectType == ObjectType::Cannon && ++launchers > kMaxLaunchers)
            {
                error =
                    at + ": a launcher more than the " + std::to_string(kMaxLaunchers) + " a stage may have";
                return nullptr;
            }
            // The kind test comes first, so the increment happens for targets alone. Exactly
            // kMaxTargets pass, and the next one is refused under its own index.
            if (map->m_ObjectParentList[i].m_eObjectType == ObjectType::GoalInObject &&
                ++targets > kMaxTargets)
            {
                error = at + ": a target more than the " + std::to_string(kMaxTargets) + " a stage may have";
                return nullptr;
            }
        }
    }
    return map;
}

// Returns an empty text when the stage has at least one launcher and one target, otherwise the
// reason it cannot be played. If both are missing, only the launcher is reported.
std::string MapData::CheckPlayable() const
{
    bool launcher = false;
    bool target = false;
    for (const JsonObjectParent& e : m_ObjectParentList)
    {
        launcher = launcher || e.m_eObjectType == ObjectType::Cannon;
        target = target || e.m_eObjectType == ObjectType::GoalInObject;
    }
    if (!launcher)
    {
        // The 4 here and the 3 in the target message are typed by hand and must match
        // ObjectType::Cannon and ObjectType::GoalInObject.
        return "m_ObjectParentList: no launcher entry (m_eObjectType 4); nothing could be shot";
    }
    if (!target)
    {
        return "m_ObjectParentList: no target entry (m_eObjectType 3); there would be nothing to break";
    }
    return "";
}

// Stores the values as given: the limits of FromJsonText are not applied, and the entry list is
// left alone.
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

// Levels 2 and 5 give "2-5.Json". Numbers are not padded, and the capital J counts wherever file
// names are case-sensitive.
std::string MapData::StageInStage() const
{
    return std::to_string(iStageLevel) + "-" + std::to_string(iInStageLevel) + ".Json";
}
