#pragma once
// A stage entry made in code, of kind ObjectType::PuzzleObject.

#include "data/JsonObjectParent.h"

class JSONPuzzleObject : public JsonObjectParent
{
  public:
    JSONPuzzleObject(Vector2 position, float rotation, std::string name)
        : JsonObjectParent(position, rotation, std::move(name), ObjectType::PuzzleObject)
    {
    }
    // Lives only in memory: entries are written as the base record.
    bool bb = true;
};
