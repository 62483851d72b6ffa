#pragma once
// The stage world's managers on nodes of one scene, as the main scene will hold them: stage process,
// success manager, registry, contact router, sound manager, UI registry, loader, pools, the player
// facade and its parts, the stage background and a main camera. Plain (no test framework), so the
// benchmarks build the same world.

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/GameProcess.h"
#include "game/PlayerInventoryManager.h"
#include "game/PlayerLoadManager.h"
#include "game/PlayerManager.h"
#include "game/SuccessManager.h"
#include "launch/PlayerBallManager.h"
#include "launch/PlayerInputManager.h"
#include "services/SoundManager.h"
#include "ui/UIFindManager.h"
#include "world/ItemObjectPool.h"
#include "world/MapManager.h"
#include "world/ObjectCollsionManager.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectPool.h"
#include "world/ObjectfindManager.h"

#include <functional>
#include <memory>

struct WorldScene
{
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    GameProcess* process = nullptr;
    SuccessManager* success = nullptr;
    ObjectfindManager* registry = nullptr;
    ObjectCollsionManager* router = nullptr;
    SoundManager* sound = nullptr;
    UIFindManager* ui = nullptr;
    ObjectLoadManager* loader = nullptr;
    ObjectPool* pool = nullptr;
    ItemObjectPool* itemPool = nullptr;
    PlayerManager* player = nullptr;
    PlayerBallManager* ballManager = nullptr;
    PlayerInputManager* input = nullptr;
    PlayerLoadManager* loadManager = nullptr;
    Node* stageRoot = nullptr;
    MapManager* map = nullptr;

    // `configurePool` runs before the pool is first used (to set bufferAmount, say).
    explicit WorldScene(const std::function<void(ObjectPool&)>& configurePool = {})
    {
        Scene& s = *scene;
        cameraNode = s.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<Camera>();

        Node* managers = s.CreateNode("Managers");
        process = managers->AddComponent<GameProcess>();
        success = managers->AddComponent<SuccessManager>();
        registry = managers->AddComponent<ObjectfindManager>();
        router = managers->AddComponent<ObjectCollsionManager>();
        sound = managers->AddComponent<SoundManager>();
        ui = managers->AddComponent<UIFindManager>();
        loader = managers->AddComponent<ObjectLoadManager>();
        process->m_ObjectLoadManager = loader;
        process->m_SuccessManager = success;

        Node* items = s.CreateNode("ItemObjectPool");
        std::vector<Node*> itemNodes;
        for (const char* name : {"OrbitTrajectory", "Protractor", "Multiplemissiles", "HomingMissile"})
        {
            itemNodes.push_back(s.CreateNode(name, items));
        }
        // Fields are set before creation runs, as a template would set them.
        items->SetActive(false);
        itemPool = items->AddComponent<ItemObjectPool>();
        itemPool->PoolGameObject = itemNodes;
        items->SetActive(true);

        Node* poolNode = s.CreateNode("ObjectPool");
        pool = poolNode->AddComponent<ObjectPool>();
        if (configurePool)
        {
            configurePool(*pool);
        }

        Node* playerNode = s.CreateNode("PlayerManager");
        ballManager = playerNode->AddComponent<PlayerBallManager>();
        input = playerNode->AddComponent<PlayerInputManager>();
        loadManager = playerNode->AddComponent<PlayerLoadManager>();
        player = playerNode->AddComponent<PlayerManager>();
        loader->m_PlayerManager = player;

        stageRoot = s.CreateNode("StageRoot");
        loader->m_Parent = stageRoot;

        Node* mapNode = s.CreateNode("Map");
        mapNode->SetTag("Map");
        mapNode->AddComponent<SpriteRenderer>()->SetSprite("Map/0");
        AudioSource* music = mapNode->AddComponent<AudioSource>();
        music->SetLoop(true);
        map = mapNode->AddComponent<MapManager>();
        map->m_AudioClips = {"Sounds/Music/Jungle", "Sounds/Music/Park", "Sounds/Music/Tomb"};
        map->m_BackGroundSprite = "Map/Menu";

        // Starts: the background registers, the item pool fills its lists.
        s.StepFrame();
    }

    PlayerInventoryManager& Inventory() { return player->Inventory(); }

    // Opens a theme's stage screen: the pool is built from the theme's templates.
    void LoadTheme(int theme) { pool->OnStageObjectPool(theme); }

    // Every node of the scene, at any depth (a measure of what was instantiated).
    size_t NodeCount() const
    {
        size_t n = 0;
        std::function<void(const Node*)> walk = [&](const Node* node)
        {
            ++n;
            for (size_t i = 0; i < node->ChildCount(); ++i)
            {
                walk(node->Child(i));
            }
        };
        for (size_t i = 0; i < scene->RootCount(); ++i)
        {
            walk(scene->Root(i));
        }
        return n;
    }
};
