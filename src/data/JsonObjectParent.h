#pragma once
// One entry of a stage text: what to place, where, and the extras a few kinds need. Every entry is
// read as this base record whatever kind it describes; the record kinds below only fill it in.

#include "data/GameEnums.h"
#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

class JsonObjectParent
{
  public:
    JsonObjectParent() = default;
    virtual ~JsonObjectParent() = default;
    JsonObjectParent(const JsonObjectParent&) = default;
    JsonObjectParent& operator=(const JsonObjectParent&) = default;

    // Kept for the record kinds' shape; placing an entry is the loader's job.
    virtual void OnInit(Vector2 position, float rotation, const std::string& name);

    ObjectType eObjectType() const { return m_eObjectType; }
    Vector2 ObjectPos() const { return {fx, fy}; }
    void SetObjectPos(Vector2 pos)
    {
        fx = pos.x;
        fy = pos.y;
    }
    float ObjectRotation() const { return fRot; }
    // "" when the entry names no template.
    const std::string& ObjectName() const;
    void SetObjectName(std::string name) { strName = std::move(name); }
    std::vector<Vector3>& MovingPoints() { return m_MovingPoints; }
    const std::vector<Vector3>& MovingPoints() const { return m_MovingPoints; }
    void SetMovingPoints(std::vector<Vector3> points) { m_MovingPoints = std::move(points); }
    bool bHasParent() const { return m_bHasParent; }
    void SetbHasParent(bool hasParent) { m_bHasParent = hasParent; }
    bool HasVariable() const { return m_bHasVariable; }
    const std::optional<std::vector<Vector3>>& HasVariableList() const { return m_HasVariableList; }

    float fx = 0.0f;
    float fy = 0.0f;
    float fRot = 0.0f;
    std::optional<std::string> strName;
    // Any integer a text holds is kept: the loader decides what an unknown kind means.
    ObjectType m_eObjectType = ObjectType::ObstructionObject;
    std::vector<Vector3> m_MovingPoints{Vector3{}, Vector3{}};
    bool m_bHasParent = false;
    bool m_bHasVariable = false;
    std::optional<std::vector<Vector3>> m_HasVariableList;

  protected:
    JsonObjectParent(Vector2 position, float rotation, std::string name, ObjectType type)
        : fx(position.x), fy(position.y), fRot(rotation), strName(std::move(name)), m_eObjectType(type)
    {
    }
};
