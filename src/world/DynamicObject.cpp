#include "world/DynamicObject.h"

#include "world/StaticObject.h"

TS_REGISTER(DynamicObject, GameObjectParent, [](TypeBuilder<DynamicObject>&) {})

void DynamicObject::OnRouteCollsion(StaticObject& obstacle)
{
    switch (objectType())
    {
    case ObjectType::PuzzleObject:
    case ObjectType::Multiplemissile:
        obstacle.OnObjectCollsion(this);
        break;
    case ObjectType::Homingmissile:
        obstacle.OnHomingmissleCollsion(this);
        break;
    default:
        // Registered as a ball but not one (a template fault): nothing to hand over.
        break;
    }
}
