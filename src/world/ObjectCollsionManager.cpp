#include "world/ObjectCollsionManager.h"

#include "engine/Debug.h"
#include "launch/BallManager.h"
#include "world/ObjectfindManager.h"
#include "world/StaticObject.h"

TS_REGISTER(ObjectCollsionManager, Behaviour, [](TypeBuilder<ObjectCollsionManager>&) {})

void ObjectCollsionManager::OnFindCollsionObjects(StaticObject* ObstructionObject, Node* BallObject)
{
    if (ObstructionObject == nullptr)
    {
        return;
    }
    ObjectInterface* found = ObjectfindManager::instance != nullptr
                                 ? ObjectfindManager::instance->OnFindGameObject(BallObject)
                                 : nullptr;
    if (found == nullptr)
    {
        Debug::Log("볼을 찾을수가 없음");
        return;
    }
    switch (found->objectType())
    {
    case ObjectType::Ball:
        // Registered as a ball but not one (a template fault): nothing to hand over.
        if (auto* ball = dynamic_cast<BallManager*>(found))
        {
            ObstructionObject->OnBallCollsion(ball);
        }
        break;
    case ObjectType::PuzzleObject:
    case ObjectType::Multiplemissile:
        if (auto* obj = dynamic_cast<DynamicObject*>(found))
        {
            ObstructionObject->OnObjectCollsion(obj);
        }
        break;
    case ObjectType::Homingmissile:
        if (auto* obj = dynamic_cast<DynamicObject*>(found))
        {
            ObstructionObject->OnHomingmissleCollsion(obj);
        }
        break;
    default:
        break;
    }
}
