/*
 * Keeps one list of idle copies per template and moves copies between those lists and the stage.
 * The vectors templates and pooledObjects run in parallel, so an index found by name in the first
 * picks the list in the second, and a copy's node name is the key that brings it home.
 * OnStageObjectPool must run first, since it loads the templates and fills the lists; GetObject
 * then takes from the front of a list or instantiates when it is empty, and PoolObject appends to
 * the back. Refused templates are remembered so WhyMissing can explain a failed GetObject.
 */
#include "world/ObjectPool.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "services/SoundManager.h"
#include "world/GameObjectParent.h"
#include "world/StageContext.h"

#include <algorithm>

TS_REGISTER(ObjectPool, Behaviour,
            [](TypeBuilder<ObjectPool>& t)
            {
                t.Field("bufferAmount", &ObjectPool::bufferAmount)
                    .Field("m_StageFolderName", &ObjectPool::m_StageFolderName);
            })

void ObjectPool::Awake()
{
    if (Instance != this)
    {
        Debug::LogError("Not Single ObjectPool");
    }
}

// Linear search that returns the first match, so when two templates share a name the earlier one
// owns the list and the later one is never reached by name. Returns -1 when nothing matches, which
// callers must test before using it as an index.
int ObjectPool::FindTemplate(std::string_view name) const
{
    for (size_t i = 0; i < templates.size(); ++i)
    {
        if (templates[i]->Name() == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Has to run before pooledObjects is indexed by a template index: with 12 templates and no lists
// left, it adds 12 empty ones. It only grows the vector, so lists already filled keep their
// copies.
void ObjectPool::EnsureLists()
{
    // After OnDestroyObjects the templates stay while the lists are gone; copies still on the stage
    // come back into fresh lists.
    if (pooledObjects.size() < templates.size())
    {
        pooledObjects.resize(templates.size());
    }
}

GameObjectParent* ObjectPool::MakeCopy(const NodeTemplate& tmpl)
{
    Node* copy = GetScene()->Instantiate(tmpl, nullptr);
    // Counted before the behaviour check below, so a copy that is destroyed again still raises
    // InstantiatedCount.
    ++m_iInstantiated;
    // PoolObject finds the list by this name, so a copy renamed later would no longer return to
    // its own list.
    copy->SetName(tmpl.Name());
    copy->SetActive(false);
    auto* obj = copy->GetComponent<GameObjectParent>();
    if (obj == nullptr)
    {
        // Nothing could place or register it: a template fault, not a stage object.
        Debug::LogError("ObjectPool: template " + tmpl.ResourceName() + " has no stage object behaviour");
        GetScene()->Destroy(copy);
    }
    return obj;
}

void ObjectPool::OnStageObjectPool(int iThema)
{
    // Idle copies of the previous build would otherwise stay in the scene and in the sound lists.
    OnDestroyObjects();

    const std::string theme = std::to_string(iThema) + m_StageFolderName;
    // Folder order decides which template wins a shared name, because FindTemplate stops at the
    // first. With the default folder name, theme 1 gives "1Stage/Floor"; the slash comes from
    // m_StageFolderName.
    const std::string folders[] = {"Player/Ball",    "Player/Cannon",       theme + "Floor",
                                   theme + "Object", theme + "BrokeObject", theme + "PuzzleObject"};
    templates.clear();
    m_Refused.clear();
    for (const std::string& folder : folders)
    {
        m_StagePath = folder;
        for (const std::string& name : Resources::ListFolder(folder, {".json"}))
        {
            if (const NodeTemplate* t = Templates::Load(name))
            {
                templates.push_back(t);
            }
            else
            {
                // Kept so that a stage asking for it hears why it is missing.
                m_Refused.emplace_back(name, Templates::RefusalReason(name));
            }
        }
    }

    pooledObjects.clear();
    pooledObjects.reserve(templates.size());
    for (const NodeTemplate* t : templates)
    {
        // Added even if no copy can be made, so list i keeps belonging to template i.
        pooledObjects.emplace_back();
        for (int i = 0; i < bufferAmount; ++i)
        {
            GameObjectParent* obj = MakeCopy(*t);
            if (obj == nullptr)
            {
                // The other copies would come from the same template, so one failure ends its fill
                // and leaves the list as it is.
                break;
            }
            // First fill: the copy goes to the list of the first template of its name.
            const int idx = FindTemplate(obj->GetNode()->Name());
            Debug::Log(obj->GetNode()->Name());
            obj->GetNode()->SetParent(GetNode(), true);
            pooledObjects[static_cast<size_t>(idx)].emplace_back(obj);
            obj->OnSoundRegistration();
        }
    }
    m_bBuilt = true;
}

// Returns null for an unknown name or a template without a stage object behaviour. The copy comes
// back inactive and without a parent, whether reused or new, so the caller has to place and
// activate it.
GameObjectParent* ObjectPool::GetObject(std::string_view Key)
{
    const int idx = FindTemplate(Key);
    if (idx < 0)
    {
        return nullptr;
    }
    EnsureLists();
    auto& list = pooledObjects[static_cast<size_t>(idx)];
    while (!list.empty())
    {
        GameObjectParent* obj = list.front().Get();
        list.erase(list.begin());
        if (obj != nullptr) // a copy destroyed behind our back is simply dropped
        {
            obj->GetNode()->SetParent(nullptr, true);
            return obj;
        }
    }
    GameObjectParent* obj = MakeCopy(*templates[static_cast<size_t>(idx)]);
    if (obj != nullptr)
    {
        obj->OnSoundRegistration();
    }
    return obj;
}

void ObjectPool::PoolObject(GameObjectParent* obj)
{
    if (obj == nullptr || obj->IsDestroyed())
    {
        return;
    }
    // Looked up before the copy is touched, so one whose name no current template has keeps its
    // state and parent.
    const int idx = FindTemplate(obj->GetNode()->Name());
    if (idx < 0)
    {
        return;
    }
    obj->GetNode()->SetActive(false);
    obj->GetNode()->SetParent(GetNode(), true);
    EnsureLists();
    auto& list = pooledObjects[static_cast<size_t>(idx)];
    // Giving the same copy back twice must not let two stage entries share it.
    if (std::find(list.begin(), list.end(), Handle<GameObjectParent>(obj)) == list.end())
    {
        list.emplace_back(obj);
    }
}

// Destroys only the idle copies; those in use are not in the lists and live on. The templates stay
// too, so GetObject can still make copies afterwards.
void ObjectPool::OnDestroyObjects()
{
    if (!m_bBuilt)
    {
        return;
    }
    for (auto& list : pooledObjects)
    {
        for (auto& h : list)
        {
            GameObjectParent* obj = h.Get();
            if (obj == nullptr)
            {
                continue;
            }
            if (StageContext::Sound() != nullptr)
            {
                // Unregistered before the node is destroyed, while the object can still be asked
                // for its sound.
                StageContext::Sound()->OnRemoveSoundList(obj->ObjectSound());
            }
            GetScene()->Destroy(obj->GetNode());
        }
        list.clear();
    }
    pooledObjects.clear();
    m_bBuilt = false;
}

std::string ObjectPool::WhyMissing(std::string_view Key) const
{
    for (const auto& [resource, why] : m_Refused)
    {
        const size_t slash = resource.rfind('/');
        // Compares only the part after the last slash, so a refused "1Stage/Floor/Wood" answers to
        // the key "Wood"; a name without a slash is compared whole.
        if (std::string_view(resource).substr(slash == std::string::npos ? 0 : slash + 1) == Key)
        {
            return "its template " + resource + " was refused: " + why;
        }
    }
    return "no template named \"" + Storage::Printable(Key) + "\"";
}

int ObjectPool::IdleCount(std::string_view Key) const
{
    const int idx = FindTemplate(Key);
    if (idx < 0)
    {
        return -1;
    }
    if (static_cast<size_t>(idx) >= pooledObjects.size())
    {
        // The template is known but its lists were dropped by OnDestroyObjects, so this is zero
        // idle copies and not the -1 of an unknown name.
        return 0;
    }
    int n = 0;
    for (const auto& h : pooledObjects[static_cast<size_t>(idx)])
    {
        n += h.Get() != nullptr ? 1 : 0;
    }
    return n;
}
