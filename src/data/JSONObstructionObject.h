#pragma once
// A stage entry made in code, of kind ObjectType::ObstructionObject.

#include "data/JsonObjectParent.h"

class JSONObstructionObject : public JsonObjectParent
{
  public:
    JSONObstructionObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::ObstructionObject)
    {
    }
    // Marks the entry as carrying extra points (a bat's path, or the path of the bat in a pot).
    void OnAlloctionVariable(const std::vector<Vector3>& points)
    {
        m_bHasVariable = true;
        m_HasVariableList = points;
    }
};
