#pragma once
// A stage entry made in code, of kind ObjectType::Floor.

#include "data/JsonObjectParent.h"

class JSONfloorObject : public JsonObjectParent
{
  public:
    JSONfloorObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::Floor)
    {
    }
};
