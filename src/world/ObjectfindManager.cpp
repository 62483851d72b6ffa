/*
 * Keeps the stage's live objects in one list per ObjectType and answers lookups by node, by tag or
 * by first live entry. Oninit adds an object to its list, OnRemoveObject gives it back to the pool
 * and drops its entry, and OnResetObject empties the stage lists at once. The lists hold handles,
 * so an entry can outlive its object, and the lookups test each one before returning it.
 */
#include "world/ObjectfindManager.h"

#include "data/StaticData.h"
#include "engine/Node.h"
#include "world/ObjectPool.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

#include <algorithm>

TS_REGISTER(ObjectfindManager, Behaviour, [](TypeBuilder<ObjectfindManager>&) {})

namespace
{
// Skips entries whose object is gone without erasing them, and returns null when none is left.
ObjectInterface* FirstAlive(ObjectList& list)
{
    for (auto& h : list)
    {
        if (GameObjectParent* o = h.Get())
        {
            return o;
        }
    }
    return nullptr;
}
} // namespace

// The lists exist from the start, so callers that keep one always hold the live list.
ObjectfindManager::ObjectfindManager() = default;

void ObjectfindManager::Oninit(GameObjectParent* FindObject, ObjectType objectType)
{
    if (FindObject == nullptr || !ContainKey(objectType))
    {
        return;
    }
    OnFindGameObjects(objectType)->emplace_back(FindObject);
    if (objectType == ObjectType::Ball)
    {
        // Balls wait hidden until the launch input readies them.
        FindObject->GetNode()->SetActive(false);
    }
}

// Maps a node's tag to the list its object is kept in; note that BrokeObjectTag leads to
// GoalInObject. An unknown tag gives ObjectTypeEnd, which OnFindObjectType then passes on as the
// list key.
ObjectType ObjectfindManager::KindOfTag(const std::string& tag)
{
    if (tag == StaticData::BallTag)
    {
        return ObjectType::Ball;
    }
    if (tag == StaticData::ObstructionObjectTag)
    {
        return ObjectType::ObstructionObject;
    }
    if (tag == StaticData::FloorTag)
    {
        return ObjectType::Floor;
    }
    if (tag == StaticData::BrokeObjectTag)
    {
        return ObjectType::GoalInObject;
    }
    if (tag == StaticData::MapTag)
    {
        return ObjectType::Map;
    }
    if (tag == StaticData::PuzzleObject)
    {
        return ObjectType::PuzzleObject;
    }
    if (tag == StaticData::Multiplemissile)
    {
        return ObjectType::Multiplemissile;
    }
    if (tag == StaticData::Homingmissile)
    {
        return ObjectType::Homingmissile;
    }
    return ObjectType::ObjectTypeEnd;
}

ObjectInterface* ObjectfindManager::OnFindGameObject(const Node* FindObject)
{
    if (FindObject == nullptr)
    {
        return nullptr;
    }
    return OnFindObjectType(FindObject, KindOfTag(FindObject->Tag()));
}

// Matches by node identity, not by name, because pooled copies of one template all carry the same
// name.
ObjectInterface* ObjectfindManager::OnFindObjectType(const Node* node, ObjectType kind)
{
    ObjectList* list = OnFindGameObjects(kind);
    if (list == nullptr)
    {
        return nullptr;
    }
    for (auto& h : *list)
    {
        GameObjectParent* o = h.Get();
        if (o != nullptr && o->GetNode() == node)
        {
            return o;
        }
    }
    return nullptr;
}

// Takes the first live ball in list order and does not check whether it is active, so a ball still
// hidden by Oninit can be returned.
ObjectInterface* ObjectfindManager::OnGetThrowingBall()
{
    return FirstAlive(*OnGetBallObjects());
}

ObjectInterface* ObjectfindManager::OnFindMapObject()
{
    return FirstAlive(*OnFindGameObjects(ObjectType::Map));
}

void ObjectfindManager::OnRemoveObject(GameObjectParent* Obj, ObjectType Tag)
{
    ObjectList* list = OnFindGameObjects(Tag);
    if (list == nullptr || Obj == nullptr)
    {
        return;
    }
    auto it = std::find(list->begin(), list->end(), Handle<GameObjectParent>(Obj));
    // An object not in this list is not pooled either, so a second removal, or one with the wrong
    // kind, changes nothing.
    if (it == list->end())
    {
        return;
    }
    if (StageContext::Pool() != nullptr)
    {
        StageContext::Pool()->PoolObject(Obj);
    }
    list->erase(it);
}

// Forgets the handles only: objects are neither pooled nor destroyed here, so whoever wants them
// reused must hand them to the pool separately. Map and the two missile kinds are left out and
// keep their entries. Clearing in place keeps the list objects themselves valid for callers that
// hold one.
void ObjectfindManager::OnResetObject()
{
    for (ObjectType kind : {ObjectType::Ball, ObjectType::Floor, ObjectType::GoalInObject,
                            ObjectType::ObstructionObject, ObjectType::Cannon, ObjectType::PuzzleObject})
    {
        OnFindGameObjects(kind)->clear();
    }
}

void ObjectfindManager::OnSetPlayerManager(lPlayerManager* playermanager)
{
    m_PlayerManager = playermanager;
    // Replaced before the null check, so nothing bound for an earlier manager carries over, and
    // passing null leaves no manager and an empty delegate.
    m_BallListInput = OnVoidDelegate{};
    if (playermanager == nullptr)
    {
        return;
    }
    if (lPlayerLoadManager* load = playermanager->lPlayerLoadManager())
    {
        load->AddObjectInitComplete(m_BallListInput);
    }
}
