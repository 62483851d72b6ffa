#pragma once
// Templates: stored node trees (names, tags, active flags, transforms, components with their
// authored field values, children), parsed once into a checked definition and then copied.
// The format is described in docs/template-format.md. Scenes use the same format.

#include "engine/Math.h"
#include "engine/TypeRegistry.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ComponentDef
{
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
};

struct NodeDef
{
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentDef> components;
    std::vector<NodeDef> children;
    // A node may stand for a whole other template ("template": "Scenes/UI/InGame"): its tree is
    // built here, with its references resolved inside it.
    const class NodeTemplate* include = nullptr;
    // Which of tag, active, position, rotation and scale the text gave: over an included tree only
    // those replace the included root's own.
    enum Given : unsigned
    {
        kTag = 1u << 0,
        kActive = 1u << 1,
        kPosition = 1u << 2,
        kRotation = 1u << 3,
        kScale = 1u << 4,
    };
    unsigned given = 0;
};

class NodeTemplate
{
  public:
    // Checks the whole tree; on failure returns null and puts "where: what" into `error`.
    static std::unique_ptr<NodeTemplate> FromJson(const nlohmann::json& json, std::string name,
                                                  std::string& error);
    static std::unique_ptr<NodeTemplate> FromText(std::string_view text, std::string name,
                                                  std::string& error);

    // The resource name ("Player/Ball/NormalBall") and the copy's name ("NormalBall").
    const std::string& ResourceName() const { return m_resourceName; }
    const std::string& Name() const { return m_root.name; }
    const NodeDef& Root() const { return m_root; }

  private:
    std::string m_resourceName;
    NodeDef m_root;
};

namespace Templates
{
// Loads (once, then from the cache) the template stored as content/<name>.json. A missing or
// malformed template is refused with one log line naming the resource and the problem.
const NodeTemplate* Load(std::string_view name);
// Every template directly in a folder, sorted by file name; bad ones are logged and left out.
std::vector<const NodeTemplate*> LoadAll(std::string_view folder);
// Why Load refused the named template ("" if it did not): the first line of what went wrong.
std::string RefusalReason(std::string_view name);
void ClearCache();
} // namespace Templates
