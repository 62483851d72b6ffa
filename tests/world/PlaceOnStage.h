#pragma once
// Takes a pooled copy and puts it on the stage the way the loader does: under the stage root, at a
// position, active, initialised (so it is registered).

#include "WorldScene.h"
#include "engine/Math.h"
#include "engine/Node.h"

#include <string_view>

template <class T> T* PlaceOnStage(WorldScene& world, std::string_view name, Vector3 position)
{
    GameObjectParent* obj = world.pool->GetObject(name);
    if (obj == nullptr)
    {
        return nullptr;
    }
    Node* node = obj->GetNode();
    node->SetParent(world.stageRoot, true);
    node->SetPosition(position);
    node->SetActive(true);
    obj->OnInitObject();
    return dynamic_cast<T*>(obj);
}
