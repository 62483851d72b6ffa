/*
 * Makes physics-only copies of templates, and reads authored values straight from a template's
 * definition without building anything. Make instantiates under an inactive holder, strips what
 * Keeps refuses, sets the body types and then frees the copy. The two lookups walk the definition
 * recursively: a node's own components, then its children, then the template it includes.
 */
#include "editor/EditorCopies.h"

#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

#include <vector>

namespace
{
// The casts accept derived classes too, so a collider of any shape passes without being named
// here.
bool Keeps(const Behaviour& b)
{
    return dynamic_cast<const SpriteRenderer*>(&b) != nullptr ||
           dynamic_cast<const Rigidbody2D*>(&b) != nullptr || dynamic_cast<const Collider2D*>(&b) != nullptr;
}

void Strip(Scene& scene, Node& node)
{
    // The index moves on after a Destroy, so this counts on the behaviour staying in the list for
    // now; a list that shrank at once would make the loop skip entries.
    for (size_t i = 0; i < node.BehaviourCount(); ++i)
    {
        if (!Keeps(*node.BehaviourAt(i)))
        {
            scene.Destroy(node.BehaviourAt(i));
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        Strip(scene, *node.Child(i));
    }
}

const nlohmann::json* FieldIn(const NodeDef& def, std::string_view type, std::string_view field)
{
    for (const ComponentDef& c : def.components)
    {
        // A component of the right type that lacks the field does not end the search; the next
        // match is tried.
        if (c.type != nullptr && c.type->name == type)
        {
            for (const auto& [info, value] : c.fields)
            {
                if (info->name == field)
                {
                    return &value;
                }
            }
        }
    }
    for (const NodeDef& child : def.children)
    {
        if (const nlohmann::json* v = FieldIn(child, type, field))
        {
            return v;
        }
    }
    // Asked last, so a value set on the including node wins over the included template's own.
    return def.include != nullptr ? FieldIn(def.include->Root(), type, field) : nullptr;
}

std::string SpriteIn(const NodeDef& def)
{
    for (const ComponentDef& c : def.components)
    {
        if (c.type != nullptr && c.type->name == "SpriteRenderer")
        {
            for (const auto& [field, value] : c.fields)
            {
                if (field->name == "sprite" && value.is_string())
                {
                    return value.get<std::string>();
                }
            }
        }
    }
    for (const NodeDef& child : def.children)
    {
        if (std::string s = SpriteIn(child); !s.empty())
        {
            return s;
        }
    }
    return def.include != nullptr ? SpriteIn(def.include->Root()) : std::string();
}
} // namespace

namespace EditorCopies
{
Node* Make(Scene& scene, const NodeTemplate& tmpl, Vector3 position, BodyType bodyType)
{
    // Built under a sleeping holder: nothing in the copy wakes before its game parts are gone.
    Node* holder = scene.CreateNode("EditorCopyHolder");
    holder->SetActive(false);
    Node* copy = scene.Instantiate(tmpl, holder);
    Strip(scene, *copy);
    std::vector<Rigidbody2D*> bodies;
    // `true` takes in inactive nodes, which the whole copy is while it hangs under the holder.
    copy->GetComponentsInChildren(bodies, true);
    for (Rigidbody2D* body : bodies)
    {
        body->m_eBodyType = bodyType;
    }
    copy->SetLocalPosition(position);
    // Has to come before the holder is destroyed, or the copy would go with it.
    copy->SetParent(nullptr, false);
    scene.Destroy(holder);
    return copy;
}

const nlohmann::json* FieldOf(const NodeTemplate& tmpl, std::string_view type, std::string_view field)
{
    return FieldIn(tmpl.Root(), type, field);
}

std::string SpriteOf(const NodeTemplate& tmpl)
{
    return SpriteIn(tmpl.Root());
}
} // namespace EditorCopies
