#pragma once
// A stage entry made in code, of kind ObjectType::ObstructionObject.

#include "data/JsonObjectParent.h"

class JSONMovingObject : public JsonObjectParent
{
  public:
    JSONMovingObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::ObstructionObject)
    {
    }
    // Lives only in memory: entries are written as the base record.
    std::string m_strObjectName = "dd";
};
