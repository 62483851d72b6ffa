#pragma once
// What every stage object shows the rest of the game. Other Parts hold stage objects through it.

#include "data/GameEnums.h"

class AudioSource;
class GameObjectParent;
class Node;
class SpriteRenderer;
class StaticObject;

class ObjectInterface
{
  public:
    virtual ~ObjectInterface() = default;
    virtual void OnInitObject() = 0;
    virtual void OnSoundRegistration() = 0;
    virtual SpriteRenderer* ObjectRenderer() const = 0;
    virtual Node* gameobject() const = 0;
    virtual GameObjectParent* GameObjectClass() = 0;
    virtual AudioSource* ObjectSound() const = 0;
    virtual ObjectType objectType() const = 0;
    // Contact routing: a mover that hit `obstacle` calls the obstacle's handler for its own kind.
    // Things that do not move (floors, obstacles) route nothing.
    virtual void OnRouteCollsion(StaticObject& obstacle) { (void)obstacle; }
};
