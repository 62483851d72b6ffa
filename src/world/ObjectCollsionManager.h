#pragma once
// Routes a contact between an obstacle and a moving thing to the obstacle's handler for that kind.

#include "engine/Behaviour.h"

class Node;
class StaticObject;

class ObjectCollsionManager : public Behaviour
{
    TS_BEHAVIOUR(ObjectCollsionManager)
  public:
    static inline ObjectCollsionManager* instance = nullptr;

    ObjectCollsionManager();
    ~ObjectCollsionManager() override;

    void OnFindCollsionObjects(StaticObject* ObstructionObject, Node* BallObject);
};
