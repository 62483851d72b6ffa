/*
 * Builds a JSON tree from a MapData and dumps it as text. Write makes the root object and passes
 * each stage entry to Entry, and floats at every level go through Number. The ordered JSON type
 * keeps keys in the order they are first assigned, so moving an assignment changes the text.
 */
#include "editor/StageTextWriter.h"

#include "data/MapData.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
using Json = nlohmann::ordered_json;

// The stage texts hold 32-bit numbers: the shortest text that reads back as the same float, as a
// double, so 6.6f is written 6.6 and not 6.599999904632568.
Json Number(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is cut at r.ptr.
    return Json(std::stod(std::string(buf, r.ptr)));
}

Json Point(const Vector3& p)
{
    Json j;
    j["x"] = Number(p.x);
    j["y"] = Number(p.y);
    j["z"] = Number(p.z);
    return j;
}

Json Points(const std::vector<Vector3>& points)
{
    // Starts as an array because a default Json is null: an empty list must come out as [].
    Json list = Json::array();
    for (const Vector3& p : points)
    {
        list.push_back(Point(p));
    }
    return list;
}

Json Entry(const JsonObjectParent& e)
{
    Json j;
    j["fx"] = Number(e.fx);
    j["fy"] = Number(e.fy);
    j["fRot"] = Number(e.fRot);
    // An absent name keeps its key and is written as null.
    j["strName"] = e.strName ? Json(*e.strName) : Json(nullptr);
    j["m_eObjectType"] = static_cast<int>(e.m_eObjectType);
    j["m_MovingPoints"] = Points(e.m_MovingPoints);
    j["m_bHasParent"] = e.m_bHasParent;
    j["m_bHasVariable"] = e.m_bHasVariable;
    j["m_HasVariableList"] = e.m_HasVariableList ? Points(*e.m_HasVariableList) : Json(nullptr);
    return j;
}
} // namespace

namespace StageTextWriter
{
std::string Write(const MapData& map)
{
    Json j;
    Json entries = Json::array();
    for (const JsonObjectParent& e : map.m_ObjectParentList)
    {
        entries.push_back(Entry(e));
    }
    j["m_ObjectParentList"] = std::move(entries);
    j["iStageLevel"] = map.iStageLevel;
    j["iInStageLevel"] = map.iInStageLevel;
    j["fCameraSizeX"] = Number(map.fCameraSizeX);
    j["fCameraSizeY"] = Number(map.fCameraSizeY);
    j["strMapTextureName"] = map.strMapTextureName ? Json(*map.strMapTextureName) : Json(nullptr);
    j["iBallCount"] = map.iBallCount;
    // dump ends without a line break, so one is added.
    return j.dump(2) + "\n";
}
} // namespace StageTextWriter
