#pragma once
// Copies of every template of the open theme, made when the theme opens and handed out by template
// name, so loading a stage instantiates nothing in the usual case. Idle copies are inactive
// children of the pool's node; copies in use sit under the stage root.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameObjectParent;
class NodeTemplate;

class ObjectPool : public Behaviour
{
    TS_BEHAVIOUR(ObjectPool)
  public:
    static inline ObjectPool* Instance = nullptr;

    void OnStageObjectPool(int iThema);
    GameObjectParent* GetObject(std::string_view Key);
    void PoolObject(GameObjectParent* obj);
    void OnDestroyObjects();

    // Why no template has this name: the refusal of a template of the open theme that would have had
    // it, else that there is none.
    std::string WhyMissing(std::string_view Key) const;
    // Idle copies of a template; -1 for a name no template has.
    int IdleCount(std::string_view Key) const;
    // Copies made since the pool was created (first fills and lists running dry).
    int InstantiatedCount() const { return m_iInstantiated; }

    // Kept by the template cache for the whole run.
    std::vector<const NodeTemplate*> templates;
    std::vector<std::vector<Handle<GameObjectParent>>> pooledObjects;
    int bufferAmount = 5;
    std::string m_StagePath;
    std::string m_StageFolderName = "Stage/";

  protected:
    void Awake() override;

  private:
    int FindTemplate(std::string_view name) const;
    GameObjectParent* MakeCopy(const NodeTemplate& tmpl);
    void EnsureLists();

    std::vector<std::pair<std::string, std::string>> m_Refused; // resource name, why
    bool m_bBuilt = false;
    int m_iInstantiated = 0;
    StaticInstance<ObjectPool> m_StaticInstance{Instance, this};
};
