/*
 * Applies mass-scaled forces and looks up the body to push, passing over null or inactive targets.
 */
#include "obstacles/ObstaclePush.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "world/DynamicObject.h"

namespace ObstaclePush
{
void OnMassScaledPush(Rigidbody2D* body, Vector2 direction, float strength, float defaultMass)
{
    if (body == nullptr || !body->GetNode()->ActiveInHierarchy())
    {
        return;
    }
    // Mass 10, default mass 5 and strength 500 give a force of 1000 along a unit direction.
    body->AddForce(direction * (body->Mass() / defaultMass) * strength, ForceMode::Force);
}

Rigidbody2D* BodyOf(DynamicObject* object)
{
    if (object == nullptr || !object->GetNode()->ActiveInHierarchy())
    {
        return nullptr;
    }
    return object->PhysicsBody();
}
} // namespace ObstaclePush
