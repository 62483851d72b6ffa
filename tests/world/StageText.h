/*
 * Builds stage JSON for tests: Entry makes one object, Moving adds a two-point path to it, and
 * Stage wraps a list of them and returns the dumped string.
 */
#pragma once
// Stage texts written in tests, in the stored format.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace StageText
{
inline nlohmann::json Entry(int kind, const std::string& name, float x, float y, float rot = 0.0f,
                            bool hasParent = false)
{
    return {{"fx", x},
            {"fy", y},
            {"fRot", rot},
            {"strName", name},
            {"m_eObjectType", kind},
            {"m_bHasParent", hasParent}};
}

inline nlohmann::json Moving(const std::string& name, float x0, float y0, float x1, float y1,
                             bool hasParent = false)
{
    nlohmann::json e = Entry(0, name, x0, y0, 0.0f, hasParent);
    // Each group of string-first pairs becomes an object; the outer list holds objects, so it
    // stays an array. Its first point repeats fx and fy.
    e["m_MovingPoints"] = {{{"x", x0}, {"y", y0}, {"z", 0}}, {{"x", x1}, {"y", y1}, {"z", 0}}};
    return e;
}

inline std::string Stage(const std::vector<nlohmann::json>& entries, int balls = 3, float cameraX = 2560.0f)
{
    // With no entries, m_ObjectParentList is still written, as an empty array.
    nlohmann::json doc = {{"m_ObjectParentList", entries},
                          {"iStageLevel", 0},
                          {"iInStageLevel", 0},
                          {"fCameraSizeX", cameraX},
                          {"fCameraSizeY", 1440},
                          {"strMapTextureName", nullptr},
                          {"iBallCount", balls}};
    return doc.dump();
}

// Values for Entry's kind; Moving passes this 0 as a literal, so change both together.
constexpr int kObstruction = 0;
constexpr int kFloor = 2;
constexpr int kGoal = 3;
constexpr int kCannon = 4;
} // namespace StageText
