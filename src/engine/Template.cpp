/*
 * Turns JSON text into checked node definitions, keeps them in a cache for the process and builds
 * copies of them in a scene. Loading runs from Templates::Load through FromText and FromJson to
 * Parser, which gives up on the whole template at the first mistake; an included template is
 * loaded by the same route in the middle of that parse. Copying takes two passes: Build makes the
 * nodes and sets plain fields, then Scene::Instantiate applies the references, once the nodes they
 * name exist. The cache owns the loaded templates, and definitions that include them hold bare
 * pointers into it.
 */
#include "engine/Template.h"

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <algorithm>
#include <map>

using nlohmann::json;

namespace
{
// Accepts an array of two or three numbers, or a lone number if a flag gives it a meaning. With
// numberIsZ, 90 becomes {0, 0, 90}; with numberIsUniform, 2 becomes {2, 2, 1}. With neither flag a
// lone number is refused. `out` is written only on success.
bool ReadVector(const json& j, Vector3& out, bool numberIsZ, bool numberIsUniform)
{
    if (j.is_number())
    {
        float v = j.get<float>();
        if (numberIsZ)
        {
            out = {0.0f, 0.0f, v};
            return true;
        }
        if (numberIsUniform)
        {
            out = {v, v, 1.0f};
            return true;
        }
        return false;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
    {
        return false;
    }
    for (const auto& e : j)
    {
        if (!e.is_number())
        {
            return false;
        }
    }
    // A missing z takes the neutral value for its use: 1 for a scale, so [2, 3] becomes {2, 3, 1},
    // and 0 for a position or rotation.
    out = {j[0].get<float>(), j[1].get<float>(),
           j.size() > 2 ? j[2].get<float>() : (numberIsUniform ? 1.0f : 0.0f)};
    return true;
}

// State of one parse: the first error, which ends it, and the references met on the way. After a
// failure the definition may be half filled and must be dropped.
struct Parser
{
    std::string error;
    // Collected rather than checked at once, because a path may name a node that comes later in
    // the text.
    std::vector<std::pair<std::string, std::string>> refs; // (where, path)

    static std::string Join(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + "/" + name;
    }

    bool Fail(const std::string& where, const std::string& what)
    {
        error = (where.empty() ? std::string("root") : where) + ": " + what;
        return false;
    }

    // One reader per key of a node; each returns what is wrong with the value, or nothing.
    using NodeKeyReader = std::string (*)(const json& v, NodeDef& out, bool isRoot);
    // ParseNode refuses a key that has no entry here, apart from components and children. A new
    // key that should override an included root also needs a bit in NodeDef::Given and a test of
    // it in Build.
    static const std::map<std::string, NodeKeyReader, std::less<>>& NodeKeys()
    {
        static const std::map<std::string, NodeKeyReader, std::less<>> readers = {
            {"name",
             [](const json& v, NodeDef& out, bool isRoot) -> std::string
             {
                 if (!v.is_string() || v.get<std::string>().empty() ||
                     v.get<std::string>().find('/') != std::string::npos)
                 {
                     return "name must be a non-empty text without '/'";
                 }
                 // FromJson has already named the root after its resource, so a name in the text
                 // is checked but not used.
                 if (!isRoot)
                 {
                     out.name = v.get<std::string>();
                 }
                 return {};
             }},
            {"tag",
             [](const json& v, NodeDef& out, bool) -> std::string
             {
                 if (!v.is_string())
                 {
                     return "tag must be a text";
                 }
                 out.tag = v.get<std::string>();
                 out.given |= NodeDef::kTag;
                 return {};
             }},
            {"active",
             [](const json& v, NodeDef& out, bool) -> std::string
             {
                 if (!v.is_boolean())
                 {
                     return "active must be true or false";
                 }
                 out.active = v.get<bool>();
                 out.given |= NodeDef::kActive;
                 return {};
             }},
            {"position",
             [](const json& v, NodeDef& out, bool) -> std::string
             {
                 out.given |= NodeDef::kPosition;
                 return ReadVector(v, out.position, false, false) ? ""
                                                                  : "position must be [x, y] or [x, y, z]";
             }},
            {"rotation",
             [](const json& v, NodeDef& out, bool) -> std::string
             {
                 out.given |= NodeDef::kRotation;
                 return ReadVector(v, out.rotation, true, false)
                            ? ""
                            : "rotation must be degrees about z or [x, y, z]";
             }},
            {"scale",
             [](const json& v, NodeDef& out, bool) -> std::string
             {
                 out.given |= NodeDef::kScale;
                 return ReadVector(v, out.scale, false, true) ? ""
                                                              : "scale must be a number, [x, y] or [x, y, z]";
             }},
            {"template",
             [](const json& v, NodeDef& out, bool) -> std::string
             {
                 if (!v.is_string())
                 {
                     return "template must be a resource name";
                 }
                 const std::string name = v.get<std::string>();
                 // This re-enters Load in the middle of the current parse, which is why Load keeps
                 // a list of the names in progress. The cache owns the result; the node only
                 // points at it.
                 out.include = Templates::Load(name);
                 if (out.include == nullptr)
                 {
                     return "cannot include template " + name + " (" + Templates::RefusalReason(name) + ")";
                 }
                 return {};
             }},
        };
        return readers;
    }

    // Reads the node's own keys through NodeKeys, then its components, then its children by
    // recursion. `path` is made of the names below the root, such as "Arm/Hand", and serves error
    // messages and the places noted in refs.
    bool ParseNode(const json& j, NodeDef& out, const std::string& path, bool isRoot)
    {
        if (!j.is_object())
        {
            return Fail(path, "a node must be an object");
        }
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const std::string& key = it.key();
            if (key == "components" || key == "children")
            {
                continue; // read below, once the node's own keys are known
            }
            const auto reader = NodeKeys().find(key);
            if (reader == NodeKeys().end())
            {
                return Fail(path, "unknown key " + key);
            }
            if (std::string wrong = reader->second(it.value(), out, isRoot); !wrong.empty())
            {
                return Fail(path, wrong);
            }
        }
        if (!isRoot && out.name.empty())
        {
            return Fail(path, "a child node needs a name");
        }
        const std::string here = isRoot ? std::string() : path;
        if (auto it = j.find("components"); it != j.end())
        {
            if (!it->is_array())
            {
                return Fail(here, "components must be an array");
            }
            for (const json& c : *it)
            {
                ComponentDef def;
                if (!ParseComponent(c, def, here))
                {
                    return false;
                }
                out.components.push_back(std::move(def));
            }
        }
        if (auto it = j.find("children"); it != j.end())
        {
            if (!it->is_array())
            {
                return Fail(here, "children must be an array");
            }
            for (const json& c : *it)
            {
                NodeDef child;
                // The name is read ahead so that errors inside the child can say where they are.
                // When "?" is filled in, the parse below is bound to fail, so it shows up only in
                // an error message.
                std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                            ? c["name"].get<std::string>()
                                            : std::string("?");
                if (!ParseNode(c, child, Join(here, childName), false))
                {
                    return false;
                }
                out.children.push_back(std::move(child));
            }
        }
        return true;
    }

    // Resolves the type and field names to registry entries and checks the shape of each value
    // now, because Build and Instantiate later apply the values with no check of their own.
    bool ParseComponent(const json& j, ComponentDef& out, const std::string& where)
    {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        {
            return Fail(where, "a component needs a \"type\"");
        }
        const std::string typeName = j["type"].get<std::string>();
        out.type = TypeRegistry::Find(typeName);
        if (out.type == nullptr)
        {
            return Fail(where, "unknown behaviour " + typeName);
        }
        if (!out.type->factory)
        {
            return Fail(where, "behaviour " + typeName + " cannot be created (abstract)");
        }
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            if (it.key() == "type")
            {
                continue;
            }
            const FieldInfo* field = out.type->FindField(it.key());
            if (field == nullptr)
            {
                return Fail(where, typeName + ": unknown field " + it.key());
            }
            std::string shape = field->check(it.value());
            if (!shape.empty())
            {
                return Fail(where, typeName + "." + it.key() + ": " + shape);
            }
            if (field->hasRefs)
            {
                // The place is noted as node path plus field, for example "Arm/Gun.target" for the
                // field target of a Gun on node Arm. FromJson tests the paths once the tree is
                // complete.
                std::vector<std::string> paths;
                field->refs(it.value(), paths);
                for (auto& p : paths)
                {
                    refs.emplace_back(Join(where, typeName + "." + it.key()), p);
                }
            }
            out.fields.emplace_back(field, it.value());
        }
        return true;
    }

    // Follows a path of child names through the definitions, without building anything, and
    // returns null at the first name that is missing. Empty parts and "." are skipped, so "" and
    // "." mean the root, and "A//B" is the same as "A/B".
    static const NodeDef* FindDef(const NodeDef& root, const std::string& path)
    {
        const NodeDef* cur = &root;
        size_t start = 0;
        while (start < path.size())
        {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            start = slash == std::string::npos ? path.size() : slash + 1;
            if (part.empty() || part == ".")
            {
                continue;
            }
            // An included root may itself include another template, so the chain is followed to
            // its end or to the first match.
            const NodeDef* next = nullptr;
            // An included template's children come first, as they are built.
            for (const NodeDef* d = cur->include != nullptr ? &cur->include->Root() : nullptr;
                 d != nullptr && next == nullptr; d = d->include != nullptr ? &d->include->Root() : nullptr)
            {
                for (const NodeDef& c : d->children)
                {
                    if (c.name == part)
                    {
                        next = &c;
                        break;
                    }
                }
            }
            for (const NodeDef& c : cur->children)
            {
                if (next == nullptr && c.name == part)
                {
                    next = &c;
                }
            }
            if (next == nullptr)
            {
                return nullptr;
            }
            cur = next;
        }
        return cur;
    }
};

// Builds the node tree of a definition, detached; behaviours get their plain field values.
struct Made
{
    Behaviour* behaviour;
    const ComponentDef* def;
    Node* refRoot; // where this component's references start
};

// Fills `node`, which the caller has already made and named, and adds an entry to `made` for each
// component. Fields with references wait for Instantiate, as their targets may not exist yet.
// Children inherit refRoot unchanged, while an included tree starts afresh from the node that
// includes it.
void Build(Scene& scene, Node& node, const NodeDef& def, std::vector<Made>& made, Node* refRoot)
{
    // Say a child HUD includes a template: components from that template look up their paths from
    // HUD, while those HUD adds in its own text look them up from refRoot.
    if (def.include != nullptr)
    {
        // The included tree first, as if its root were this node; then this node's own additions.
        Build(scene, node, def.include->Root(), made, &node);
    }
    // Over an included tree, keys the text left out keep the included root's values.
    const unsigned set = def.include != nullptr ? def.given : ~0u;
    if ((set & NodeDef::kTag) != 0)
    {
        node.SetTag(def.tag);
    }
    if ((set & NodeDef::kPosition) != 0)
    {
        node.SetLocalPosition(def.position);
    }
    if ((set & NodeDef::kRotation) != 0)
    {
        node.SetLocalEulerAngles(def.rotation);
    }
    if ((set & NodeDef::kScale) != 0)
    {
        node.SetLocalScale(def.scale);
    }
    if ((set & NodeDef::kActive) != 0)
    {
        node.SetActive(def.active);
    }
    RefContext none;
    for (const ComponentDef& c : def.components)
    {
        Behaviour* b = node.AddComponent(*c.type);
        for (const auto& [field, value] : c.fields)
        {
            if (!field->hasRefs)
            {
                field->apply(*b, value, none);
            }
        }
        made.push_back({b, &c, refRoot});
    }
    for (const NodeDef& childDef : def.children)
    {
        Node* child = scene.CreateNode(childDef.name, &node);
        Build(scene, *child, childDef, made, refRoot);
    }
}

// Each template sits behind a unique_ptr, so the pointers Load hands out and those in
// NodeDef::include stay valid while later loads add entries.
std::map<std::string, std::unique_ptr<NodeTemplate>, std::less<>>& Cache()
{
    static std::map<std::string, std::unique_ptr<NodeTemplate>, std::less<>> cache;
    return cache;
}

// Why each refused template was refused, so whoever later misses it can say the real cause.
std::map<std::string, std::string, std::less<>>& Refusals()
{
    static std::map<std::string, std::string, std::less<>> refusals;
    return refusals;
}

// Returns null so that Load can refuse in one statement. A later refusal of the same name replaces
// the earlier reason.
const NodeTemplate* Refuse(std::string_view name, const std::string& why)
{
    Debug::LogError("template " + std::string(name) + ": " + why);
    Refusals()[std::string(name)] = why;
    return nullptr;
}
} // namespace

std::unique_ptr<NodeTemplate> NodeTemplate::FromJson(const json& j, std::string name, std::string& error)
{
    auto t = std::make_unique<NodeTemplate>();
    const size_t slash = name.rfind('/');
    // This must come before the move below, which takes the text out of `name`.
    t->m_root.name = slash == std::string::npos ? name : name.substr(slash + 1);
    t->m_resourceName = std::move(name);
    Parser p;
    if (!p.ParseNode(j, t->m_root, "", true))
    {
        error = p.error;
        return nullptr;
    }
    // Holds only the references written in this text; those of an included template were tested
    // against its own root when it was loaded.
    for (const auto& [where, path] : p.refs)
    {
        if (Parser::FindDef(t->m_root, path) == nullptr)
        {
            error = where + ": no node at path \"" + path + "\"";
            return nullptr;
        }
    }
    return t;
}

std::unique_ptr<NodeTemplate> NodeTemplate::FromText(std::string_view text, std::string name,
                                                     std::string& error)
{
    std::string parseError;
    auto j = Json::Parse(text, parseError);
    if (!j)
    {
        error = parseError;
        return nullptr;
    }
    return FromJson(*j, std::move(name), error);
}

// Builds the copy detached and attaches it last, so what joins the scene is a complete tree with
// its references set. The template is only read and can be copied again. Ownership goes to Attach;
// the returned pointer is borrowed.
Node* Scene::Instantiate(const NodeTemplate& tmpl, Node* parent)
{
    std::unique_ptr<Node> root = CreateDetached(tmpl.Name());
    std::vector<Made> made;
    Build(*this, *root, tmpl.Root(), made, root.get());

    // References point into this copy's own tree (an included tree's into its own part).
    for (const Made& m : made)
    {
        RefContext ctx;
        ctx.root = m.refRoot;
        for (const auto& [field, value] : m.def->fields)
        {
            if (field->hasRefs)
            {
                field->apply(*m.behaviour, value, ctx);
            }
        }
    }
    Node* raw = root.get();
    Attach(std::move(root), parent);
    return raw;
}

// The copy sits under an inactive holder node, which leaves its own active flag as the template
// gave it. The copy is returned, not the holder, and it is the copy that ActivateHeld expects.
Node* Scene::InstantiateHeld(const NodeTemplate& tmpl)
{
    Node* holder = CreateNode(tmpl.Name() + " (held)");
    holder->SetActive(false);
    return Instantiate(tmpl, holder);
}

// Expects a node from InstantiateHeld, since whatever parent it finds is destroyed. The copy is
// moved out first; otherwise it would still be the holder's child when the holder goes.
void Scene::ActivateHeld(Node* held)
{
    Node* holder = held->Parent();
    held->SetParent(nullptr, true);
    if (holder != nullptr)
    {
        Destroy(holder);
    }
}

namespace Templates
{
// Only successes are cached: a refused name goes through the steps again on the next call, and is
// logged again if it fails again.
const NodeTemplate* Load(std::string_view name)
{
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
    {
        return it->second.get();
    }
    // Templates may include others; one that (through others) includes itself is refused.
    static std::vector<std::string> loading;
    // Suppose the root of A includes A. The inner call finds A in the list and refuses it with
    // "includes itself"; the outer parse then fails with "root: cannot include template A
    // (includes itself)", which becomes the recorded reason. A name in progress is not cached yet,
    // so the lookup above cannot hide the loop.
    if (std::find(loading.begin(), loading.end(), name) != loading.end())
    {
        return Refuse(name, "includes itself");
    }
    loading.emplace_back(name);
    // Takes the name off the list on each way out, early returns included. Nested loads have
    // removed theirs by then, so the last entry is this call's own.
    struct Pop
    {
        ~Pop() { loading.pop_back(); }
    } pop;
    if (!Resources::SafeName(name))
    {
        return Refuse(name, "not a resource name inside the content folder");
    }
    auto path = Resources::FindFile(name, {".json"});
    if (!path)
    {
        return Refuse(name, "not found");
    }
    auto text = Resources::LoadText(name);
    std::string error;
    auto tmpl = text ? NodeTemplate::FromText(*text, std::string(name), error) : nullptr;
    if (!tmpl)
    {
        return Refuse(name, text ? error : std::string("cannot be read"));
    }
    const NodeTemplate* raw = tmpl.get();
    cache.emplace(std::string(name), std::move(tmpl));
    return raw;
}

std::vector<const NodeTemplate*> LoadAll(std::string_view folder)
{
    std::vector<const NodeTemplate*> out;
    for (const std::string& name : Resources::ListFolder(folder, {".json"}))
    {
        if (const NodeTemplate* t = Load(name))
        {
            out.push_back(t);
        }
    }
    return out;
}

std::string RefusalReason(std::string_view name)
{
    auto it = Refusals().find(name);
    return it == Refusals().end() ? std::string() : it->second;
}

// Destroys the templates themselves, so pointers obtained from Load or LoadAll must not be used
// afterwards.
void ClearCache()
{
    Cache().clear();
    Refusals().clear();
}
} // namespace Templates
