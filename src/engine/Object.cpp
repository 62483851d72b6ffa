/*
 * Gives each live object a slot in a shared table and reuses freed slots; the destructor raises
 * the generation, so an old id no longer matches the slot's next object.
 */
#include "engine/Object.h"

Object::Object()
{
    if (s_slots.empty())
    {
        s_slots.emplace_back(); // slot 0 stays empty
    }
    uint32_t index;
    if (!s_freeSlots.empty())
    {
        index = s_freeSlots.back();
        s_freeSlots.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    s_slots[index].object = this;
    m_id = {index, s_slots[index].generation};
}

Object::~Object()
{
    Slot& slot = s_slots[m_id.index];
    slot.object = nullptr;
    ++slot.generation;
    s_freeSlots.push_back(m_id.index);
}
