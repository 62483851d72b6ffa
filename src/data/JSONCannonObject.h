#pragma once
// A stage entry made in code, of kind ObjectType::Cannon.

#include "data/JsonObjectParent.h"

class JSONCannonObject : public JsonObjectParent
{
  public:
    JSONCannonObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::Cannon)
    {
    }
};
