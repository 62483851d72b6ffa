#pragma once
// A stage entry made in code, of kind ObjectType::Ball.

#include "data/JsonObjectParent.h"

class JSONBallObject : public JsonObjectParent
{
  public:
    JSONBallObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::Ball)
    {
    }
};
