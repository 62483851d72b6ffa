#pragma once
// Behaviour classes register themselves so content can name them: type name -> factory,
// field names -> setters (with a shape check used when a template is loaded), and operation
// names -> member functions (for delayed calls and animation events).
//
//   // Foo.h
//   class Foo : public Behaviour { TS_BEHAVIOUR(Foo) ... };
//   // Foo.cpp
//   TS_REGISTER(Foo, Behaviour, [](TypeBuilder<Foo>& t) {
//       t.Field("m_fSpeed", &Foo::m_fSpeed);
//       t.Operation("OnEnd", &Foo::OnEnd);
//   })

#include "engine/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class Behaviour;

struct FieldInfo
{
    std::string name;
    // Empty when the JSON value has the field's shape, else a short reason.
    std::function<std::string(const nlohmann::json&)> check;
    // Node paths the value refers to (checked against the template tree at load time).
    std::function<void(const nlohmann::json&, std::vector<std::string>&)> refs;
    // Sets the (checked) value; references are resolved through the context.
    std::function<void(Behaviour&, const nlohmann::json&, const RefContext&)> apply;
    bool hasRefs = false;
};

using Operation = std::function<void(Behaviour&)>;

// Which of the per-frame calls (and Start) a class overrides; the frame only calls those.
enum FrameHooks : unsigned
{
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookStart = 1u << 3,
    kPerFrameHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate,
    kAllFrameHooks = kPerFrameHooks | kHookStart,
};

class TypeInfo
{
  public:
    std::string name;
    // For the registered class itself (exact type); a class derived without registering gets them all.
    unsigned frameHooks = kAllFrameHooks;
    const std::type_info* exactType = nullptr;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Behaviour>()> factory; // empty for abstract classes

    const FieldInfo* FindField(std::string_view field) const;
    const Operation* FindOperation(std::string_view op) const;
    bool IsA(const TypeInfo& other) const;

    std::vector<FieldInfo> fields;
    std::map<std::string, Operation, std::less<>> operations;
};

namespace TypeRegistry
{
const TypeInfo* Find(std::string_view name);
TypeInfo& Add(std::string_view name);
std::vector<std::string> Names();
} // namespace TypeRegistry

template <class T> class TypeBuilder
{
  public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class V> TypeBuilder& Field(std::string name, V T::*member)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.check = [](const nlohmann::json& j) { return FieldCodec<V>::Check(j); };
        f.refs = [](const nlohmann::json& j, std::vector<std::string>& out) { FieldCodec<V>::Refs(j, out); };
        f.apply = [member](Behaviour& b, const nlohmann::json& j, const RefContext& ctx)
        { FieldCodec<V>::Apply(static_cast<T&>(b).*member, j, ctx); };
        f.hasRefs = FieldCodec<V>::kHasRefs;
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A field set through a setter instead of a member (for engine components with side effects).
    template <class V> TypeBuilder& Property(std::string name, void (T::*setter)(V))
    {
        using Value = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = std::move(name);
        f.check = [](const nlohmann::json& j) { return FieldCodec<Value>::Check(j); };
        f.refs = [](const nlohmann::json& j, std::vector<std::string>& out)
        { FieldCodec<Value>::Refs(j, out); };
        f.apply = [setter](Behaviour& b, const nlohmann::json& j, const RefContext& ctx)
        {
            Value v{};
            FieldCodec<Value>::Apply(v, j, ctx);
            (static_cast<T&>(b).*setter)(v);
        };
        f.hasRefs = FieldCodec<Value>::kHasRefs;
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Operation(const std::string& name, void (T::*method)())
    {
        m_info.operations[name] = [method](Behaviour& b) { (static_cast<T&>(b).*method)(); };
        return *this;
    }

  private:
    TypeInfo& m_info;
};

namespace TypeRegistryDetail
{
template <class T, class Base, class Fn> TypeInfo& Build(std::string_view name, Fn&& describe)
{
    TypeInfo& info = TypeRegistry::Add(name);
    if constexpr (!std::is_same_v<T, Base>)
    {
        info.base = &Base::StaticType();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    {
        info.factory = [] { return std::unique_ptr<Behaviour>(new T()); };
    }
    TypeBuilder<T> builder(info);
    describe(builder);
    return info;
}
} // namespace TypeRegistryDetail

namespace TypeRegistryDetail
{
// Whether a class overrides one of Behaviour's per-frame calls: &Class::Update names the
// closest declaration, which is Behaviour's own only when nobody overrides it.
template <class MemberPointer> constexpr bool Overrides()
{
    return !std::is_same_v<MemberPointer, void (Behaviour::*)()>;
}
template <class T>
bool NoteFrameHooks(TypeInfo& info, bool fixedUpdate, bool update, bool lateUpdate, bool start)
{
    info.exactType = &typeid(T);
    info.frameHooks = (fixedUpdate ? kHookFixedUpdate : 0u) | (update ? kHookUpdate : 0u) |
                      (lateUpdate ? kHookLateUpdate : 0u) | (start ? kHookStart : 0u);
    return true;
}
} // namespace TypeRegistryDetail

#define TS_BEHAVIOUR(Class)                                                                                  \
  public:                                                                                                    \
    static const TypeInfo& StaticType();                                                                     \
    const TypeInfo* GetTypeInfo() const override                                                             \
    {                                                                                                        \
        return &StaticType();                                                                                \
    }                                                                                                        \
                                                                                                             \
  private:

#define TS_REGISTER(Class, Base, ...)                                                                        \
    const TypeInfo& Class::StaticType()                                                                      \
    {                                                                                                        \
        static TypeInfo& info = TypeRegistryDetail::Build<Class, Base>(#Class, __VA_ARGS__);                 \
        [[maybe_unused]] static const bool hooks = TypeRegistryDetail::NoteFrameHooks<Class>(                \
            info, TypeRegistryDetail::Overrides<decltype(&Class::FixedUpdate)>(),                            \
            TypeRegistryDetail::Overrides<decltype(&Class::Update)>(),                                       \
            TypeRegistryDetail::Overrides<decltype(&Class::LateUpdate)>(),                                   \
            TypeRegistryDetail::Overrides<decltype(&Class::Start)>());                                       \
        return info;                                                                                         \
    }                                                                                                        \
    namespace                                                                                                \
    {                                                                                                        \
    [[maybe_unused]] const bool s_registered_##Class = (Class::StaticType(), true);                          \
    }
