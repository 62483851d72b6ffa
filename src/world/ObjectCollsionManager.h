#pragma once
// Routes a contact between an obstacle and a moving thing to the obstacle's handler for that kind.

#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

class Node;
class StaticObject;

class ObjectCollsionManager : public Behaviour
{
    TS_BEHAVIOUR(ObjectCollsionManager)
  public:
    static inline ObjectCollsionManager* instance = nullptr;

    void OnFindCollsionObjects(StaticObject* ObstructionObject, Node* BallObject);

  private:
    StaticInstance<ObjectCollsionManager> m_StaticInstance{instance, this};
};
