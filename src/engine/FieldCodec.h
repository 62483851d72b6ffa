/*
 * Turns template JSON into typed behaviour fields, with one FieldCodec specialization for each
 * kind of field type. Check returns an empty string when the JSON has the right shape and an error
 * text otherwise. Apply then writes the value and relies on Check having passed, because it
 * indexes and converts without testing the shape again. Types that point into the node tree also
 * report their paths through Refs and look them up in Apply through the RefContext. Containers and
 * handles delegate to the codec of the type they hold, so nested types need no code of their own.
 */
#pragma once
// How a behaviour field's type reads from template JSON:
//   bool: true/false; integers and enumerations: whole numbers; float: numbers; text: strings;
//   Vector2: [x, y]; Vector3: [x, y] or [x, y, z]; Color: [r, g, b(, a)] in 0..1 or "#rrggbb(aa)";
//   Node*: {"ref": "path/in/tree"} or null; Behaviour-derived T*: {"ref": "path"} (the first
//   component of type T on that node) or null; std::vector<X>: an array of X.
// Paths are node names from the template's root joined by '/'; "" is the root itself.

#include "engine/Math.h"
#include "engine/Object.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

class Node;
class Behaviour;

struct RefContext
{
    Node* root = nullptr;
    Node* FindNode(const std::string& path) const;
    // Components of a node in order (declared here so this header needs no Node definition).
    static size_t ComponentCount(const Node* node);
    static Behaviour* ComponentAt(const Node* node, size_t i);
};

// Declared but not defined, so a field type that no specialization matches fails to compile at its
// first use. The second parameter is only the slot where enable_if switches a specialization on.
template <class T, class = void> struct FieldCodec;

template <> struct FieldCodec<bool>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j)
    {
        return j.is_boolean() ? "" : "expected true or false";
    }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    static void Apply(bool& v, const nlohmann::json& j, const RefContext&) { v = j.get<bool>(); }
};

template <class T>
struct FieldCodec<T,
                  std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j)
    {
        if (j.is_number_integer())
        {
            return "";
        }
        // A whole number written with a fraction part still passes: 3.0 is accepted and 3.5 is
        // not. The isfinite test is needed because floor of infinity equals infinity.
        if (j.is_number_float())
        {
            double d = j.get<double>();
            return (std::isfinite(d) && d == std::floor(d)) ? "" : "expected a whole number";
        }
        return "expected a whole number";
    }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    static void Apply(T& v, const nlohmann::json& j, const RefContext&)
    {
        // Integers are read straight as long long, since a detour through double would lose
        // exactness above 2^53. A float such as 3.0 takes the second branch and becomes 3.
        // Enumerations take their numeric value the same way.
        v = static_cast<T>(j.is_number_integer() ? j.get<long long>()
                                                 : static_cast<long long>(j.get<double>()));
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j) { return j.is_number() ? "" : "expected a number"; }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    // The library converts JSON integers here too, so 2 reads as 2.0.
    static void Apply(T& v, const nlohmann::json& j, const RefContext&) { v = j.get<T>(); }
};

template <> struct FieldCodec<std::string>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j) { return j.is_string() ? "" : "expected a text"; }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    static void Apply(std::string& v, const nlohmann::json& j, const RefContext&)
    {
        v = j.get<std::string>();
    }
};

namespace FieldCodecDetail
{
// Both bounds are inclusive. Passing means an array of lo to hi numbers, which is what lets the
// vector codecs index elements without a test in Apply.
inline std::string CheckNumbers(const nlohmann::json& j, size_t lo, size_t hi, const char* what)
{
    if (!j.is_array() || j.size() < lo || j.size() > hi)
    {
        return std::string("expected ") + what;
    }
    for (const auto& e : j)
    {
        if (!e.is_number())
        {
            return std::string("expected ") + what;
        }
    }
    return "";
}
std::string CheckColor(const nlohmann::json& j);
Color ReadColor(const nlohmann::json& j);
} // namespace FieldCodecDetail

template <> struct FieldCodec<Vector2>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j)
    {
        return FieldCodecDetail::CheckNumbers(j, 2, 2, "[x, y]");
    }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    static void Apply(Vector2& v, const nlohmann::json& j, const RefContext&)
    {
        v = {j[0].get<float>(), j[1].get<float>()};
    }
};

template <> struct FieldCodec<Vector3>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j)
    {
        return FieldCodecDetail::CheckNumbers(j, 2, 3, "[x, y] or [x, y, z]");
    }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    static void Apply(Vector3& v, const nlohmann::json& j, const RefContext&)
    {
        // The size decides whether z exists: [3, 4] gives (3, 4, 0). Reading j[2] of a two-element
        // array would be out of bounds.
        v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    }
};

template <> struct FieldCodec<Color>
{
    static constexpr bool kHasRefs = false;
    static std::string Check(const nlohmann::json& j) { return FieldCodecDetail::CheckColor(j); }
    static void Refs(const nlohmann::json&, std::vector<std::string>&) {}
    static void Apply(Color& v, const nlohmann::json& j, const RefContext&)
    {
        v = FieldCodecDetail::ReadColor(j);
    }
};

namespace FieldCodecDetail
{
inline std::string CheckRef(const nlohmann::json& j)
{
    if (j.is_null())
    {
        return "";
    }
    // The size test rejects objects with extra keys beside "ref". contains must come before the
    // lookup, because indexing a const JSON object by a key it lacks is undefined.
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string())
    {
        return "";
    }
    return "expected {\"ref\": \"path\"} or null";
}
// Null adds nothing, so the output holds only paths to look up. An empty path is still added, as
// it names the root.
inline void RefPath(const nlohmann::json& j, std::vector<std::string>& out)
{
    if (j.is_object())
    {
        out.push_back(j["ref"].get<std::string>());
    }
}
} // namespace FieldCodecDetail

// Serves Node and component pointers alike; is_class also accepts a class that is only
// forward-declared, as Node is here.
template <class T> struct FieldCodec<T*, std::enable_if_t<std::is_class_v<T>>>
{
    static constexpr bool kHasRefs = true;
    static std::string Check(const nlohmann::json& j) { return FieldCodecDetail::CheckRef(j); }
    static void Refs(const nlohmann::json& j, std::vector<std::string>& out)
    {
        FieldCodecDetail::RefPath(j, out);
    }
    static void Apply(T*& v, const nlohmann::json& j, const RefContext& ctx)
    {
        // Cleared first, so null, an unknown path or a node without a matching component all leave
        // nullptr and not the earlier target.
        v = nullptr;
        if (j.is_null())
        {
            return;
        }
        Node* node = ctx.FindNode(j["ref"].template get<std::string>());
        if (node == nullptr)
        {
            return;
        }
        // A node is the target itself, not one of its own components, so for Node the search below
        // is compiled out.
        if constexpr (std::is_same_v<T, Node>)
        {
            v = node;
        }
        else
        {
            // The loop stops at the first hit, so component order decides between several matches.
            // dynamic_cast also accepts a component of a class derived from T.
            for (size_t i = 0, n = RefContext::ComponentCount(node); i < n && v == nullptr; ++i)
            {
                v = dynamic_cast<T*>(RefContext::ComponentAt(node, i));
            }
        }
    }
};

// A reference that may outlive its target (a part elsewhere in the scene): read like a pointer,
// held as a handle.
template <class T> struct FieldCodec<Handle<T>>
{
    static constexpr bool kHasRefs = true;
    static std::string Check(const nlohmann::json& j) { return FieldCodec<T*>::Check(j); }
    static void Refs(const nlohmann::json& j, std::vector<std::string>& out) { FieldCodec<T*>::Refs(j, out); }
    static void Apply(Handle<T>& v, const nlohmann::json& j, const RefContext& ctx)
    {
        // Resolved through a plain pointer first, so the lookup rules stay in the pointer codec. A
        // failed lookup makes a handle from nullptr.
        T* target = nullptr;
        FieldCodec<T*>::Apply(target, j, ctx);
        v = Handle<T>(target);
    }
};

template <class T> struct FieldCodec<std::vector<T>>
{
    // Passed up from the element type, so a vector of vectors of pointers also counts as holding
    // references.
    static constexpr bool kHasRefs = FieldCodec<T>::kHasRefs;
    static std::string Check(const nlohmann::json& j)
    {
        if (!j.is_array())
        {
            return "expected an array";
        }
        for (size_t i = 0; i < j.size(); ++i)
        {
            // Stops at the first bad element and prefixes its index. In nested arrays the prefixes
            // add up, as in "element 1: element 0: expected a number".
            std::string e = FieldCodec<T>::Check(j[i]);
            if (!e.empty())
            {
                return "element " + std::to_string(i) + ": " + e;
            }
        }
        return "";
    }
    static void Refs(const nlohmann::json& j, std::vector<std::string>& out)
    {
        for (const auto& e : j)
        {
            FieldCodec<T>::Refs(e, out);
        }
    }
    static void Apply(std::vector<T>& v, const nlohmann::json& j, const RefContext& ctx)
    {
        // The array replaces what the vector held; without this, default entries would stay in
        // front of the loaded ones.
        v.clear();
        v.reserve(j.size());
        for (const auto& e : j)
        {
            // Each element is added even when its reference finds nothing, so vector indices match
            // those of the JSON array.
            T item{};
            FieldCodec<T>::Apply(item, e, ctx);
            v.push_back(std::move(item));
        }
    }
};
