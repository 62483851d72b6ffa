#pragma once
// Callback lists: an ordered list of targets, each an object and one of its member operations.
//
// - Add appends; Remove takes out the last equal target (same object, same operation), if any.
// - Invoke calls the targets on a snapshot taken when it starts, so adding or removing during an
//   invoke changes only later invokes.
// - A target that is an engine Object and has been destroyed is skipped, then dropped.
// - Copying or assigning a list replaces it with the other's targets.
// Invoking allocates nothing once the snapshot buffer has grown to the list's size.

#include "engine/Object.h"

#include <cassert>
#include <cstring>
#include <type_traits>
#include <vector>

template <class... Args> class Delegate
{
  public:
    // A few targets' room from the start: lists that gain and lose targets at each shot do not
    // allocate on the frame.
    Delegate() { m_targets.reserve(4); }

    template <class T> void Add(T* object, void (T::*method)(Args...))
    {
        assert(object != nullptr && "callback target must not be null");
        m_targets.push_back(MakeTarget(object, method));
    }

    template <class T> void Remove(T* object, void (T::*method)(Args...))
    {
        Target probe = MakeTarget(object, method);
        for (size_t i = m_targets.size(); i-- > 0;)
        {
            if (m_targets[i].SameAs(probe))
            {
                m_targets.erase(m_targets.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    template <class T> bool Contains(T* object, void (T::*method)(Args...)) const
    {
        Target probe = MakeTarget(object, method);
        for (const Target& t : m_targets)
        {
            if (t.SameAs(probe))
            {
                return true;
            }
        }
        return false;
    }

    // Takes out the first target, if any.
    void RemoveFirst()
    {
        if (!m_targets.empty())
        {
            m_targets.erase(m_targets.begin());
        }
    }

    void Invoke(Args... args)
    {
        std::vector<Target>& stack = SnapshotStack();
        const size_t base = stack.size();
        stack.insert(stack.end(), m_targets.begin(), m_targets.end());
        const size_t end = stack.size();
        bool sawDead = false;
        for (size_t i = base; i < end; ++i)
        {
            Target t = stack[i]; // copy: a nested invoke may grow the stack under us
            if (t.tracked && !Object::IsAlive(t.id))
            {
                sawDead = true;
                continue;
            }
            t.invoke(t.object, t.method, args...);
        }
        stack.resize(base);
        if (sawDead)
        {
            DropDead();
        }
    }

    void operator()(Args... args) { Invoke(args...); }

    bool HasTargets() const { return !m_targets.empty(); }
    size_t Count() const { return m_targets.size(); }
    void Clear() { m_targets.clear(); }

  private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    using Invoker = void (*)(void*, const unsigned char*, Args...);

    struct Target
    {
        void* object = nullptr;
        ObjectId id;
        bool tracked = false;
        Invoker invoke = nullptr;
        unsigned char method[kMethodBytes] = {};

        bool SameAs(const Target& o) const
        {
            return object == o.object && invoke == o.invoke &&
                   std::memcmp(method, o.method, kMethodBytes) == 0;
        }
    };

    template <class T> static Target MakeTarget(T* object, void (T::*method)(Args...))
    {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= kMethodBytes, "member pointer too large");
        Target t;
        t.object = object;
        if constexpr (std::is_base_of_v<Object, T>)
        {
            t.tracked = true;
            t.id = static_cast<Object*>(object)->GetId();
        }
        t.invoke = [](void* obj, const unsigned char* bytes, Args... a)
        {
            Method m;
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<T*>(obj)->*m)(a...);
        };
        std::memcpy(t.method, &method, sizeof(Method));
        return t;
    }

    void DropDead()
    {
        std::erase_if(m_targets, [](const Target& t) { return t.tracked && !Object::IsAlive(t.id); });
    }

    static std::vector<Target>& SnapshotStack()
    {
        static std::vector<Target> stack;
        return stack;
    }

    std::vector<Target> m_targets;
};
