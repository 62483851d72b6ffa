#pragma once
// What every stage object shows the rest of the game. Other Parts hold stage objects through it.

#include "data/GameEnums.h"

class AudioSource;
class GameObjectParent;
class Node;
class SpriteRenderer;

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
};
