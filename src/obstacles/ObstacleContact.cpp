/*
 * Filters a contact by tag and hands the pair to the stage's contact router.
 */
#include "obstacles/ObstacleContact.h"

#include "engine/Node.h"
#include "world/ObjectCollsionManager.h"
#include "world/StageContext.h"

namespace ObstacleContact
{
bool OnDispatch(StaticObject* obstacle, Node* other, std::initializer_list<std::string_view> acceptedTags)
{
    if (other == nullptr || StageContext::Contacts() == nullptr)
    {
        return false;
    }
    for (std::string_view tag : acceptedTags)
    {
        if (other->CompareTag(tag))
        {
            StageContext::Contacts()->OnFindCollsionObjects(obstacle, other);
            // Returning at the first match routes a contact at most once, even if tags repeat in
            // the list.
            return true;
        }
    }
    return false;
}
} // namespace ObstacleContact
