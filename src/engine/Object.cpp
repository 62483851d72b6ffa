#include "engine/Object.h"

#include <vector>

namespace
{
struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

std::vector<Slot>& Slots()
{
    static std::vector<Slot> slots(1); // slot 0 stays empty
    return slots;
}

std::vector<uint32_t>& FreeSlots()
{
    static std::vector<uint32_t> free;
    return free;
}
} // namespace

Object::Object()
{
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty())
    {
        index = free.back();
        free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = this;
    m_id = {index, slots[index].generation};
}

Object::~Object()
{
    auto& slots = Slots();
    Slot& slot = slots[m_id.index];
    slot.object = nullptr;
    ++slot.generation;
    FreeSlots().push_back(m_id.index);
}

Object* Object::FindAny(ObjectId id)
{
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size())
    {
        return nullptr;
    }
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

Object* Object::FindAlive(ObjectId id)
{
    Object* o = FindAny(id);
    return (o != nullptr && !o->m_destroyed) ? o : nullptr;
}
