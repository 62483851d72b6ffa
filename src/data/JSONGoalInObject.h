#pragma once
// A stage entry made in code, of kind ObjectType::GoalInObject.

#include "data/JsonObjectParent.h"

class JSONGoalInObject : public JsonObjectParent
{
  public:
    JSONGoalInObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::GoalInObject)
    {
    }
};
