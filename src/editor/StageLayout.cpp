/*
 * Keeps the stage being edited as a list of records, each paired with a copy in the scene, and
 * turns the list back into stage text. Open and Place add entries, and MakeCopy puts up each copy
 * and notes the position and rotation it was given. Dragging changes only the copy; ToMapData
 * compares it with those notes and puts just the differences into its result, leaving m_Entries
 * untouched. An entry's position in m_Entries is its place in the text and also the number callers
 * know it by, so removing one shifts all those after it.
 */
#include "editor/StageLayout.h"

#include "editor/EditorCopies.h"
#include "editor/StageTextWriter.h"
#include "editor/ToolObjectManager.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "world/ObjectLoadManager.h"

namespace
{
// The launcher entry stands for the player's launcher: the editor shows the first one.
constexpr const char* kLauncher = "Player/Cannon/NormalLauncher";
constexpr float kNormalHalfWidth = 12.8f;
constexpr float kNormalHalfHeight = 7.2f;

// Compares exactly, with no tolerance, so even the smallest drag away from the noted position
// counts as a move.
bool Moved(const Vector3& a, const Vector3& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}
} // namespace

std::string StageLayout::FolderOf(ObjectType kind, int theme)
{
    const std::string t = std::to_string(theme) + "Stage/";
    switch (kind)
    {
    case ObjectType::ObstructionObject:
        return t + "Object";
    case ObjectType::Floor:
        return t + "Floor";
    case ObjectType::GoalInObject:
        return t + "BrokeObject";
    case ObjectType::PuzzleObject:
        return t + "PuzzleObject";
    // Launchers are shared by all themes, so the theme number is left out.
    case ObjectType::Cannon:
        return "Player/Cannon";
    default:
        return "";
    }
}

std::string StageLayout::TemplateName(const JsonObjectParent& record, int theme)
{
    // Comes before the name test: a launcher record needs no name, and one it has is ignored.
    if (record.m_eObjectType == ObjectType::Cannon)
    {
        return kLauncher;
    }
    const std::string folder = FolderOf(record.m_eObjectType, theme);
    if (folder.empty() || record.ObjectName().empty())
    {
        return "";
    }
    return folder + "/" + record.ObjectName();
}

void StageLayout::MakeCopy(Scene& scene, Entry& entry)
{
    const std::string name = TemplateName(entry.record, m_iTheme);
    const NodeTemplate* tmpl = name.empty() ? nullptr : Templates::Load(name);
    if (tmpl == nullptr)
    {
        return; // the entry is kept as it is; the lint names it
    }
    entry.placedPosition = {entry.record.fx, entry.record.fy, 0.0f};
    entry.placedRotation = entry.record.fRot;
    // Kinematic: pieces stay where they are put, and a test ball bounces off them.
    Node* copy = EditorCopies::Make(scene, *tmpl, entry.placedPosition, BodyType::Kinematic);
    // Only z is replaced, so x and y angles the copy already has are kept.
    Vector3 rotation = copy->LocalEulerAngles();
    rotation.z = entry.record.fRot;
    copy->SetLocalEulerAngles(rotation);
    // Read back from the node, since an angle may return as a different number than was set (-90
    // as 270, say). ToMapData compares with this reading, so an unturned copy keeps its record's
    // own fRot.
    entry.placedRotation = copy->LocalEulerAngles().z;
    ToolObjectManager::AttachTo(*copy);
    entry.copy = Handle<Node>(copy);
}

void StageLayout::Clear(Scene& scene)
{
    for (Entry& e : m_Entries)
    {
        if (Node* copy = e.copy.Get())
        {
            scene.Destroy(copy);
        }
    }
    m_Entries.clear();
}

bool StageLayout::Open(Scene& scene, std::string_view text, int theme, int stage, std::string& error)
{
    // Parsed before anything is cleared, which is what keeps the old layout when the text is
    // refused.
    std::unique_ptr<MapData> map = MapData::FromJsonText(text, error);
    if (map == nullptr)
    {
        return false;
    }
    Clear(scene);
    // Must be set before the loop below, because MakeCopy picks the template folder by m_iTheme.
    m_iTheme = theme;
    m_iStage = stage;
    m_Header = *map;
    // Empties the header's own copy of the list; the loop reads the records from `map`, which
    // still has them.
    m_Header.m_ObjectParentList.clear();
    for (const JsonObjectParent& record : map->m_ObjectParentList)
    {
        m_Entries.push_back({record, {}, {}, 0.0f});
        MakeCopy(scene, m_Entries.back());
    }
    return true;
}

void StageLayout::New(Scene& scene, int theme, int stage)
{
    Clear(scene);
    m_iTheme = theme;
    m_iStage = stage;
    m_Header = MapData();
    m_Header.OnMapDataInit(theme, stage, 3, 2560.0f, 1440.0f, std::nullopt);
}

// The pointer returned points into m_Entries, so a later Place, Remove, Open, New or Clear may
// leave it dangling.
StageLayout::Entry* StageLayout::Place(Scene& scene, ObjectType kind, const std::string& name,
                                       Vector2 position)
{
    Entry e;
    e.record.m_eObjectType = kind;
    e.record.SetObjectName(name);
    e.record.SetObjectPos(position);
    if (kind == ObjectType::Cannon)
    {
        // Whatever template was picked, the record gets this one name, which matches the template
        // TemplateName gives for a launcher.
        e.record.SetObjectName("NormalLauncher");
    }
    else if (name.find("Moving") != std::string::npos)
    {
        // A moving floor travels between two points, the first its start: up four units to begin with.
        e.record.SetMovingPoints({{position.x, position.y, 0.0f}, {position.x, position.y + 4.0f, 0.0f}});
    }
    m_Entries.push_back(e);
    MakeCopy(scene, m_Entries.back());
    return &m_Entries.back();
}

void StageLayout::Remove(Scene& scene, size_t index)
{
    if (index >= m_Entries.size())
    {
        return;
    }
    // The node goes first, because erasing the entry drops the handle to it.
    if (Node* copy = m_Entries[index].copy.Get())
    {
        scene.Destroy(copy);
    }
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(index));
}

MapData StageLayout::ToMapData() const
{
    MapData map = m_Header;
    map.m_ObjectParentList.clear();
    for (const Entry& e : m_Entries)
    {
        // Changes are made on a copy of the record, so calling this repeatedly does not shift a
        // path again and again.
        JsonObjectParent record = e.record;
        if (const Node* copy = e.copy.Get())
        {
            const Vector3 at = copy->LocalPosition();
            if (Moved(at, e.placedPosition))
            {
                // A moving floor's path moves with it.
                const Vector2 by{at.x - record.fx, at.y - record.fy};
                // A floor at (2, 1) dragged to (5, 1) gives an offset of (3, 0), and its points
                // (2, 1) and (2, 5) become (5, 1) and (5, 5). The offset has to be taken before
                // SetObjectPos gives the record its new place.
                for (Vector3& p : record.m_MovingPoints)
                {
                    if (record.ObjectName().find("Moving") != std::string::npos)
                    {
                        p = {p.x + by.x, p.y + by.y, p.z};
                    }
                }
                record.SetObjectPos({at.x, at.y});
            }
            if (copy->LocalEulerAngles().z != e.placedRotation)
            {
                record.fRot = copy->LocalEulerAngles().z;
            }
        }
        map.m_ObjectParentList.push_back(std::move(record));
    }
    return map;
}

std::string StageLayout::ToText() const
{
    return StageTextWriter::Write(ToMapData());
}

bool StageLayout::IsTall() const
{
    // One exact width marks a tall stage; any other width counts as normal.
    return m_Header.fCameraSizeX == ObjectLoadManager::kTallViewWidth;
}

// A normal stage shows 25.6 x 14.4 around the origin; a tall one is framed by a larger camera raised
// so that its bottom stays on the normal bottom, and its map is as much wider.
Vector2 StageLayout::MapMin() const
{
    if (!IsTall())
    {
        return {-kNormalHalfWidth, -kNormalHalfHeight};
    }
    // The ratio of the tall view's half height to the normal one. Applying it to the width as well
    // keeps the view's proportions.
    const float scale = ObjectLoadManager::kTallCameraSize / kNormalHalfHeight;
    return {-kNormalHalfWidth * scale, ObjectLoadManager::kTallCameraY - ObjectLoadManager::kTallCameraSize};
}

Vector2 StageLayout::MapMax() const
{
    if (!IsTall())
    {
        return {kNormalHalfWidth, kNormalHalfHeight};
    }
    const float scale = ObjectLoadManager::kTallCameraSize / kNormalHalfHeight;
    return {kNormalHalfWidth * scale, ObjectLoadManager::kTallCameraY + ObjectLoadManager::kTallCameraSize};
}

// Returns the first entry whose copy is `node` or one of its ancestors. The pointer is into
// m_Entries, and callers subtract the vector's start to get an index.
const StageLayout::Entry* StageLayout::EntryOf(const Node* node) const
{
    for (const Entry& e : m_Entries)
    {
        const Node* copy = e.copy.Get();
        if (copy != nullptr && node != nullptr && (node == copy || node->IsChildOf(copy)))
        {
            return &e;
        }
    }
    return nullptr;
}
