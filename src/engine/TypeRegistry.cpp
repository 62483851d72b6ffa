/*
 * Keeps the table of registered types by name and answers lookups on it. A TypeInfo links to its
 * base, and the member lookups climb that chain from the most derived class upwards.
 */
#include "engine/TypeRegistry.h"

#include <cassert>

namespace
{
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types()
{
    // Created on first use, because registrations run during static initialisation, in no fixed
    // order between source files. Each TypeInfo has its own allocation, so its address stays valid
    // as the table grows.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
    {
        for (const FieldInfo& f : t->fields)
        {
            // The nearest class wins, so a derived field hides a base field of the same name.
            if (f.name == field)
            {
                return &f;
            }
        }
    }
    return nullptr;
}

const Operation* TypeInfo::FindOperation(std::string_view op) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
    {
        auto it = t->operations.find(op);
        if (it != t->operations.end())
        {
            return &it->second;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
    {
        // Identity is the address, not the name; a type counts as its own kind.
        if (t == &other)
        {
            return true;
        }
    }
    return false;
}

namespace TypeRegistry
{
const TypeInfo* Find(std::string_view name)
{
    auto& types = Types();
    auto it = types.find(name);
    return it != types.end() ? it->second.get() : nullptr;
}

TypeInfo& Add(std::string_view name)
{
    auto& types = Types();
    [[maybe_unused]] auto it = types.find(name);
    // The name must be new: the returned reference belongs to the entry inserted below.
    assert(it == types.end() && "behaviour type registered twice");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(name);
    TypeInfo& ref = *info;
    types.emplace(std::string(name), std::move(info));
    return ref;
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (auto& [name, info] : Types())
    {
        names.push_back(name);
    }
    return names;
}
} // namespace TypeRegistry
