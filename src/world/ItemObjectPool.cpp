/*
 * Makes one item per kind in Awake, fills an idle list per kind in Start, then hands items out
 * from the front of a list and takes them back at its end. Raw pointers circulate while
 * m_OwnedItems keeps ownership, so a caller must not delete what it gets.
 */
#include "world/ItemObjectPool.h"

#include "engine/Debug.h"
#include "world/BuffItemInterface.h"

#include <cassert>
#include <string>

TS_REGISTER(ItemObjectPool, Behaviour,
            [](TypeBuilder<ItemObjectPool>& t)
            {
                t.Field("PoolGameObject", &ItemObjectPool::PoolGameObject)
                    .Field("bufferAmount", &ItemObjectPool::bufferAmount);
            })

std::map<BuffItemType, ItemObjectPool::ItemMaker>& ItemObjectPool::Makers()
{
    // Built on first use, so makers can register during static initialisation whichever source
    // file is initialised first.
    static std::map<BuffItemType, ItemMaker> makers;
    return makers;
}

void ItemObjectPool::SetItemMaker(BuffItemType kind, ItemMaker maker)
{
    Makers()[kind] = std::move(maker);
}

ItemObjectPool::ItemObjectPool() = default;
ItemObjectPool::~ItemObjectPool() = default;

void ItemObjectPool::Awake()
{
    // This order must match the enum's values, since Start turns each index in poolObjects back
    // into a kind.
    for (BuffItemType kind : {BuffItemType::Orbit_trajectory, BuffItemType::Protractor,
                              BuffItemType::Multiplemissiles, BuffItemType::HomingMissile})
    {
        poolObjects.push_back(OnCreateItemObject(kind));
    }
}

void ItemObjectPool::Start()
{
    // The same first item stands in bufferAmount times: items carry no per-use state of their own.
    for (size_t i = 0; i < poolObjects.size(); ++i)
    {
        // With bufferAmount 5 the list holds the same pointer five times; zero or less gives an
        // empty list, and OnGetPoolItem then makes an item on demand.
        pooledObjects[static_cast<BuffItemType>(i)] =
            std::vector<BuffItemInterface*>(static_cast<size_t>(std::max(bufferAmount, 0)), poolObjects[i]);
    }
}

BuffItemInterface* ItemObjectPool::OnGetPoolItem(BuffItemType ItemType)
{
    auto it = pooledObjects.find(ItemType);
    if (it == pooledObjects.end())
    {
        Debug::Log(std::to_string(static_cast<int>(ItemType)));
        return nullptr;
    }
    if (it->second.empty())
    {
        return OnCreateItemObject(ItemType);
    }
    BuffItemInterface* item = it->second.front();
    it->second.erase(it->second.begin());
    return item;
}

void ItemObjectPool::PoolObject(BuffItemInterface* obj)
{
    if (obj != nullptr)
    {
        pooledObjects[obj->buffType()].push_back(obj);
    }
}

BuffItemInterface* ItemObjectPool::OnCreateItemObject(BuffItemType ItemType)
{
    const int idx = static_cast<int>(ItemType);
    if (!IsKnown(ItemType) || ItemType == BuffItemType::EndBuffItem)
    {
        return nullptr;
    }
    Node* node =
        static_cast<size_t>(idx) < PoolGameObject.size() ? PoolGameObject[static_cast<size_t>(idx)] : nullptr;
    if (node == nullptr)
    {
        // A missing node only warns: the maker still runs and receives null.
        Debug::LogWarning("ItemObjectPool: no node set for item " + std::to_string(idx));
    }
    auto maker = Makers().find(ItemType);
    if (maker == Makers().end())
    {
        assert(false && "every buff item kind registers a maker");
        return nullptr;
    }
    std::unique_ptr<BuffItemInterface> item = maker->second(node);
    m_OwnedItems.push_back(std::move(item));
    // The pointer stays valid when the vector grows, because only the unique_ptr moves, not the
    // item.
    return m_OwnedItems.back().get();
}
