/*
 * Finds the registered object behind the ball's node and lets its virtual OnRouteCollsion pick the
 * obstacle's handler, so no kind is tested here; an absent registry is treated like an unknown
 * ball.
 */
#include "world/ObjectCollsionManager.h"

#include "engine/Debug.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/StaticObject.h"

TS_REGISTER(ObjectCollsionManager, Behaviour, [](TypeBuilder<ObjectCollsionManager>&) {})

void ObjectCollsionManager::OnFindCollsionObjects(StaticObject* ObstructionObject, Node* BallObject)
{
    if (ObstructionObject == nullptr)
    {
        return;
    }
    ObjectInterface* found = StageContext::Registry() != nullptr
                                 ? StageContext::Registry()->OnFindGameObject(BallObject)
                                 : nullptr;
    if (found == nullptr)
    {
        Debug::Log("볼을 찾을수가 없음");
        return;
    }
    found->OnRouteCollsion(*ObstructionObject);
}
