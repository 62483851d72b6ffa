#pragma once
// A handle to a part seen through one of the interfaces it implements: for a field whose owner may
// not name the part's own class (a lower layer holding an upper part by its `l...` interface).
// Like Handle<>, it finds nothing once the part goes. In a template it reads as {"ref": "path"}:
// the first component on that node that implements the interface.

#include "engine/Behaviour.h"
#include "engine/FieldCodec.h"
#include "engine/Object.h"

#include <type_traits>

template <class I> class InterfaceHandle
{
  public:
    InterfaceHandle() = default;
    // From the part's own class: no cast needed.
    template <class T>
    requires(std::is_base_of_v<Object, T>&& std::is_convertible_v<T*, I*>)
        InterfaceHandle(T* part) // NOLINT: implicit on purpose, like Handle<>
        : m_part(part), m_interface(part)
    {
    }
    // From the interface alone: the part behind it must be an engine object.
    InterfaceHandle(I* part) // NOLINT: implicit on purpose
        : m_part(dynamic_cast<const Object*>(part)), m_interface(m_part.Id() ? part : nullptr)
    {
    }
    InterfaceHandle(std::nullptr_t) {} // NOLINT: implicit on purpose

    I* Get() const { return m_part.Get() != nullptr ? m_interface : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = InterfaceHandle(); }

  private:
    Handle<Object> m_part;
    // Read only while m_part is alive, so it never dangles.
    I* m_interface = nullptr;
};

template <class I> struct FieldCodec<InterfaceHandle<I>>
{
    static constexpr bool kHasRefs = true;
    static std::string Check(const nlohmann::json& j) { return FieldCodecDetail::CheckRef(j); }
    static void Refs(const nlohmann::json& j, std::vector<std::string>& out)
    {
        FieldCodecDetail::RefPath(j, out);
    }
    static void Apply(InterfaceHandle<I>& v, const nlohmann::json& j, const RefContext& ctx)
    {
        I* target = nullptr;
        FieldCodec<I*>::Apply(target, j, ctx);
        v = InterfaceHandle<I>(target);
    }
};
