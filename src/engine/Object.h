#pragma once
// Base of everything that lives in a scene (nodes and behaviours), with ids that cannot dangle:
// an id is a slot index plus a generation, and the generation moves on when the object goes,
// so a routine, delayed call, tween or callback target holding an id finds nothing instead of
// a freed object.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ObjectId
{
    uint32_t index = 0; // 0 is never used, so a default id means "nothing"
    uint32_t generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object
{
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return m_id; }

    // True from the moment Destroy is asked for: such an object gets no further calls.
    bool IsDestroyed() const { return m_destroyed; }

    // The live object behind an id, or null when it is gone or being destroyed.
    static Object* FindAlive(ObjectId id)
    {
        Object* o = FindAny(id);
        return (o != nullptr && !o->m_destroyed) ? o : nullptr;
    }
    // The object behind an id even while its destruction is pending (null once freed). Inline:
    // every handle goes through here, many times a frame.
    static Object* FindAny(ObjectId id)
    {
        if (id.index == 0 || id.index >= s_slots.size())
        {
            return nullptr;
        }
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return FindAlive(id) != nullptr; }

  protected:
    void MarkDestroyed() { m_destroyed = true; }

  private:
    struct Slot
    {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised (empty vectors), so objects made by static initialisers find them ready.
    // Slot 0 is never handed out, so a default id means "nothing".
    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_freeSlots;

    ObjectId m_id;
    bool m_destroyed = false;
    friend class Scene;
    friend class Node;
};

// A reference that may outlive its target.
template <class T> class Handle
{
  public:
    Handle() = default;
    Handle(const T* object)
        : m_id(object != nullptr ? object->GetId() : ObjectId{}) {} // NOLINT: implicit on purpose

    T* Get() const { return static_cast<T*>(Object::FindAlive(m_id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }
    bool operator==(const Handle&) const = default;
    // Against null a handle compares by its target, like the pointer it replaces: one whose target
    // is gone equals null.
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    ObjectId m_id;
};
