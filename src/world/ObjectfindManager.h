#pragma once
// The registry of the current stage's live objects, one list per kind, in registration order.
// Lists hold handles: a copy the pool destroys simply stops being found.

#include "data/GameDelegates.h"
#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/InterfaceHandle.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"
#include "world/GameObjectParent.h"

#include <array>
#include <cstddef>
#include <vector>

class lPlayerManager;

using ObjectList = std::vector<Handle<GameObjectParent>>;

class ObjectfindManager : public Behaviour
{
    TS_BEHAVIOUR(ObjectfindManager)
  public:
    // The registry of the scene being played; set and cleared only by m_StaticInstance.
    static inline ObjectfindManager* instance = nullptr;

    ObjectfindManager();

    void Oninit(GameObjectParent* FindObject, ObjectType objectType);
    ObjectInterface* OnFindGameObject(const Node* FindObject);
    // The registry's own lists (callers that keep one see later changes); null for a kind with none.
    ObjectList* OnFindGameObjects(ObjectType ObjectTag)
    {
        return ContainKey(ObjectTag) ? &m_ObjectDictionaryList[static_cast<size_t>(ObjectTag)] : nullptr;
    }
    ObjectInterface* OnGetThrowingBall();
    ObjectInterface* OnFindMapObject();
    ObjectList* OnGetBrokeObjects() { return OnFindGameObjects(ObjectType::GoalInObject); }
    ObjectList* OnGetBallObjects() { return OnFindGameObjects(ObjectType::Ball); }
    ObjectList* OnGetCannonObjects() { return OnFindGameObjects(ObjectType::Cannon); }
    bool ContainKey(ObjectType Tag) const { return static_cast<size_t>(Tag) < m_ObjectDictionaryList.size(); }
    void OnRemoveObject(GameObjectParent* Obj, ObjectType Tag);
    void OnResetObject();
    void OnSetPlayerManager(lPlayerManager* playermanager);
    OnVoidDelegate& BallListInput() { return m_BallListInput; }

    // Kind searched for a node's tag; ObjectTypeEnd (finds nothing) for any other tag.
    static ObjectType KindOfTag(const std::string& tag);

    // Indexed by kind: a flight looks its targets up every physics step.
    std::array<ObjectList, static_cast<size_t>(ObjectType::ObjectTypeEnd)> m_ObjectDictionaryList;
    InterfaceHandle<lPlayerManager> m_PlayerManager; // as handed over at a stage start; kept, not read
    OnVoidDelegate m_BallListInput;

  private:
    ObjectInterface* OnFindObjectType(const Node* node, ObjectType kind);
    StaticInstance<ObjectfindManager> m_StaticInstance{instance, this};
};
