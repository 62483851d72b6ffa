#pragma once
// The buff items, idle by kind. Items are plain objects around four fixed scene nodes; the pool
// owns every item it makes, so an item lives as long as the pool whoever holds it.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class BuffItemInterface;
class Node;

class ItemObjectPool : public Behaviour
{
    TS_BEHAVIOUR(ItemObjectPool)
  public:
    static inline ItemObjectPool* Instance = nullptr;
    ItemObjectPool();
    ~ItemObjectPool() override;

    // How an item of a kind is made around its scene node. The buff items register theirs
    // (buffs/BuffItemMakers.cpp), so the pool needs no header of theirs.
    using ItemMaker = std::function<std::unique_ptr<BuffItemInterface>(Node* relativeObject)>;
    static void SetItemMaker(BuffItemType kind, ItemMaker maker);

    BuffItemInterface* OnGetPoolItem(BuffItemType ItemType);
    void PoolObject(BuffItemInterface* obj);

    std::map<BuffItemType, std::vector<BuffItemInterface*>> pooledObjects;
    // [0] trajectory trail, [1] protractor, [2] multiple missiles, [3] homing missile; set in the scene.
    std::vector<Node*> PoolGameObject;
    int bufferAmount = 5;
    std::vector<BuffItemInterface*> poolObjects;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static std::map<BuffItemType, ItemMaker>& Makers();
    BuffItemInterface* OnCreateItemObject(BuffItemType ItemType);

    std::vector<std::unique_ptr<BuffItemInterface>> m_OwnedItems;
    StaticInstance<ItemObjectPool> m_StaticInstance{Instance, this};
};
