/*
 * Runs the scene tree, where a node owns its children and behaviours and points back to its
 * parent. Activation is pushed down: RefreshActive walks the subtree and reports behaviours to the
 * Scene. World transforms are pulled: a changed local value only marks the subtree dirty, and a
 * later read brings the chain of parents up to date first. Slots give quick access to one
 * behaviour of each engine kind, and static counters move on when a change could alter an answer
 * kept elsewhere about active flags or UI hits.
 */
#include "engine/Node.h"

#include "engine/Debug.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <cassert>
#include <typeinfo>

Node::Node(Scene* scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}

Node::~Node()
{
    ++s_activeSelfVersion;
    ++s_uiTreeVersion;
    // Children first, then behaviours, so nothing below outlives what it hangs on.
    m_children.clear();
    // Left to the members' own destruction, this list would go before m_children, which is
    // declared ahead of it.
    m_behaviours.clear();
}

void Node::SetActive(bool active)
{
    if (m_activeSelf == active)
    {
        return;
    }
    m_activeSelf = active;
    ++s_activeSelfVersion;
    // A destroyed node still stores its flag and counts the change, but its behaviours get no
    // activation calls.
    if (IsDestroyed())
    {
        return;
    }
    // A root has no parent to ask, so m_attachedRoot stands in: while it is false the node stays
    // inactive whatever its own flag says.
    RefreshActive(m_parent != nullptr ? m_parent->m_activeInHierarchy : m_attachedRoot);
}

void Node::RefreshActive(bool parentActive)
{
    const bool now = parentActive && m_activeSelf;
    // An unchanged result ends the walk here: the children depend only on this value, so nothing
    // below can change either.
    if (now == m_activeInHierarchy)
    {
        return;
    }
    // Stored before any behaviour is called, so a nested SetActive compares with the new state and
    // runs its own walk.
    m_activeInHierarchy = now;
    if (TakesUIHits())
    {
        ++s_uiTreeVersion; // the nodes below are walked here and count for themselves
    }
    // Behaviours called below may add children (visited by this walk) but not take any out.
    ++m_blocked;
    if (now)
    {
        // The size is read again each round because a behaviour may add others, and the loop stops
        // once one of them has switched the node off.
        for (size_t i = 0; i < m_behaviours.size() && m_activeInHierarchy; ++i)
        {
            m_scene->OnBehaviourActivated(*m_behaviours[i]);
        }
    }
    else
    {
        for (size_t i = 0; i < m_behaviours.size(); ++i)
        {
            m_scene->OnBehaviourDeactivated(*m_behaviours[i], true);
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        // A behaviour above may have switched us again; children follow the state we have now.
        m_children[i]->RefreshActive(m_activeInHierarchy);
    }
    --m_blocked;
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    assert(parent != this && (parent == nullptr || !parent->IsChildOf(this)) &&
           "cannot parent a node under itself");
    if (parent == m_parent)
    {
        return;
    }
    if (m_parent != nullptr && m_parent->m_blocked > 0)
    {
        // Taking a child out would shift the list its parent is walking and skip a sibling.
        Debug::LogError("Node " + m_name + " cannot leave " + m_parent->m_name +
                        " while that node is being activated or deactivated; move it from Start, a "
                        "delayed call or a routine");
        return;
    }
    // Read before the move, while the old parent still counts. The reads also clean this node's
    // cache, so MarkTransformDirty below does not stop early and reaches the descendants.
    Vector3 pos = Position();
    Vector3 rot = EulerAngles();
    Vector3 scale = LossyScale();

    // Between the two lists only this pointer owns the node.
    std::unique_ptr<Node> self = m_scene->Detach(*this);
    m_parent = parent;
    MarkTransformDirty();
    if (parent != nullptr)
    {
        parent->m_children.push_back(std::move(self));
    }
    else
    {
        m_scene->m_roots.push_back(std::move(self));
    }
    m_attachedRoot = true;
    if (worldPositionStays)
    {
        SetPosition(pos);
        SetEulerAngles(rot);
        Vector3 ps = parent != nullptr ? parent->LossyScale() : Vector3{1, 1, 1};
        // Undoes the product in RefreshWorld: a world scale of 6 under a parent scale of 2 gives a
        // local 3. On an axis where the parent's scale is 0 no local value could restore the old
        // one, so the world value is stored undivided.
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    if (!IsDestroyed())
    {
        RefreshActive(parent != nullptr ? parent->m_activeInHierarchy : true);
    }
}

Node* Node::Find(std::string_view path) const
{
    const Node* cur = this;
    while (!path.empty())
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts and "." stay on the current node, so "A//B" finds what "A/B" finds, and an
        // empty path returns this node itself.
        if (part.empty() || part == ".")
        {
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : cur->m_children)
        {
            if (c->m_name == part && !c->IsDestroyed())
            {
                // The first live child of that name is taken for good: when the rest of the path
                // fails below it, a later sibling of the same name is not tried.
                next = c.get();
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name) const
{
    for (const auto& c : m_children)
    {
        if (c->m_name == name && !c->IsDestroyed())
        {
            return c.get();
        }
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (Node* n = c->FindDeep(name))
        {
            return n;
        }
    }
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const
{
    // Starts at the parent, so a node is not a child of itself, and a null ancestor gives false.
    for (const Node* n = m_parent; n != nullptr; n = n->m_parent)
    {
        if (n == ancestor)
        {
            return true;
        }
    }
    return false;
}

// 2D composition: rotation about z and per-axis scale; x and y rotations simply add up. The cache
// computes exactly what walking up the parents computes, in the same order, so poses are the same.
void Node::RefreshWorld() const
{
    if (m_parent == nullptr)
    {
        m_world.position = m_localPosition;
        m_world.euler = m_localRotation;
        m_world.scale = m_localScale;
    }
    else
    {
        // Brings the parent up to date first, and through it all ancestors, so no clean node is
        // left below a dirty one. Example: parent at (10, 0), scale 2, turned 90 degrees, local
        // (1, 0): scaled to (2, 0), turned to (0, 2), placed at (10, 2).
        const WorldTransform& p = m_parent->TurnedWorld();
        const Vector2 scaled{m_localPosition.x * p.scale.x, m_localPosition.y * p.scale.y};
        const Vector2 r{scaled.x * p.cos - scaled.y * p.sin, scaled.x * p.sin + scaled.y * p.cos};
        m_world.position = {p.position.x + r.x, p.position.y + r.y,
                            p.position.z + m_localPosition.z * p.scale.z};
        m_world.euler = p.euler + m_localRotation;
        m_world.scale = Vector3::Scale(p.scale, m_localScale);
    }
    m_worldDirty = false;
}

// Most moves keep the angle: the cosine and sine are only worked out again when it changed.
void Node::RefreshTurn() const
{
    const float radians = m_world.euler.z * Mathf::Deg2Rad;
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (std::memcmp(&radians, &m_turnHint.radians, sizeof(float)) == 0)
    {
        m_world.cos = m_turnHint.cos;
        m_world.sin = m_turnHint.sin;
    }
    else
    {
        m_world.cos = std::cos(radians);
        m_world.sin = std::sin(radians);
    }
    // Kept in degrees, as TurnedWorld compares it with the world angle to see whether the cosine
    // and sine still fit.
    m_sinCosAngle = m_world.euler.z;
}

void Node::MarkTransformDirty()
{
    if (m_worldDirty)
    {
        return; // everything below is dirty already
    }
    m_worldDirty = true;
    // Counts once per change from clean to dirty: several local changes with no world read between
    // them move it on by one.
    ++m_transformVersion;
    // The slot holds one body only; PhysicsWorld checks a further body on the same node at every
    // step.
    if (Behaviour* body = m_slots[static_cast<int>(EngineSlot::Rigidbody2D)]; body != nullptr)
    {
        static_cast<Rigidbody2D*>(body)->NodeMoved();
    }
    for (const auto& c : m_children)
    {
        c->MarkTransformDirty();
    }
}

Vector3 Node::TransformPoint(Vector3 local) const
{
    const WorldTransform& w = TurnedWorld();
    const Vector2 scaled{local.x * w.scale.x, local.y * w.scale.y};
    const Vector2 r{scaled.x * w.cos - scaled.y * w.sin, scaled.x * w.sin + scaled.y * w.cos};
    return {w.position.x + r.x, w.position.y + r.y, w.position.z + local.z * w.scale.z};
}

Vector3 Node::InverseTransformPoint(Vector3 world) const
{
    const WorldTransform& w = TurnedWorld();
    // Rotating by minus the angle: cos(-a) = cos(a), sin(-a) = -sin(a), exactly in floats too.
    const Vector2 v{world.x - w.position.x, world.y - w.position.y};
    // TransformPoint backwards: offset, then rotation, then scale. With a node at (10, 2), scale
    // 2, turned 90 degrees, world (10, 4) gives v = (0, 2), d = (2, 0) and local (1, 0).
    const Vector2 d{v.x * w.cos + v.y * w.sin, -(v.x * w.sin) + v.y * w.cos};
    const Vector3 s = w.scale;
    return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y,
            s.z != 0 ? (world.z - w.position.z) / s.z : world.z - w.position.z};
}

Vector2 Node::TransformDirection(Vector2 local) const
{
    const WorldTransform& w = TurnedWorld();
    return {local.x * w.cos - local.y * w.sin, local.x * w.sin + local.y * w.cos};
}

void Node::SetPosition(Vector3 world)
{
    SetLocal(m_localPosition, m_parent == nullptr ? world : m_parent->InverseTransformPoint(world));
}

void Node::SetEulerAngles(Vector3 world)
{
    // World angles are plain sums along the parents, so subtracting is the exact counterpart:
    // world 90 under a parent at 30 stores 60.
    SetLocal(m_localRotation, m_parent == nullptr ? world : world - m_parent->EulerAngles());
}

Behaviour* Node::AddComponent(const TypeInfo& type)
{
    if (!type.factory)
    {
        return nullptr;
    }
    std::unique_ptr<Behaviour> b = type.factory();
    Behaviour* raw = b.get();
    AttachBehaviour(std::move(b));
    return raw;
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> b)
{
    b->m_node = this;
    b->m_engineSlot = b->SlotKind();
    // A class that derives from a registered one without registering itself gets every call.
    const Behaviour& self = *b;
    const TypeInfo* type = self.GetTypeInfo();
    b->m_frameHooks =
        type->exactType != nullptr && *type->exactType == typeid(self) ? type->frameHooks : kAllFrameHooks;
    // The first of its kind keeps the slot; later ones are reached by scanning, or move up through
    // ForgetSlot.
    if (b->m_engineSlot != EngineSlot::None && m_slots[static_cast<int>(b->m_engineSlot)] == nullptr)
    {
        m_slots[static_cast<int>(b->m_engineSlot)] = b.get();
    }
    Behaviour& ref = *b;
    // Reads m_engineSlot, so it has to come after the assignment above.
    MarkUIBehaviourChanged(ref, false);
    m_behaviours.push_back(std::move(b));
    // Called once the behaviour is in the list and its slot, so it can already be found on the
    // node, and before its activation is reported.
    ref.OnAttached();
    if (m_activeInHierarchy && !IsDestroyed())
    {
        m_scene->OnBehaviourActivated(ref);
    }
}

void Node::ForgetSlot(const Behaviour* b)
{
    if (b->m_engineSlot == EngineSlot::None || m_slots[static_cast<int>(b->m_engineSlot)] != b)
    {
        return;
    }
    Behaviour*& slot = m_slots[static_cast<int>(b->m_engineSlot)];
    slot = nullptr;
    // The next one in order of attachment takes over, even if it is being destroyed itself:
    // GetComponent checks for that and falls back to a scan.
    for (const auto& other : m_behaviours)
    {
        if (other.get() != b && other->m_engineSlot == b->m_engineSlot)
        {
            slot = other.get();
            break;
        }
    }
}

void Node::SendOperation(std::string_view operation)
{
    // Walks by index because an operation may add behaviours and make the vector reallocate; the
    // added ones are reached too.
    for (size_t i = 0; i < m_behaviours.size(); ++i)
    {
        Behaviour* b = m_behaviours[i].get();
        if (b->IsDestroyed())
        {
            continue;
        }
        if (const Operation* op = b->GetTypeInfo()->FindOperation(operation))
        {
            (*op)(*b);
        }
    }
}

void Node::MarkDestroyedTree()
{
    ++s_activeSelfVersion;
    // Asked before the marks below, since a destroyed image or text counts as a yes even when it
    // was switched off.
    if (TakesUIHits())
    {
        ++s_uiTreeVersion;
    }
    MarkDestroyed();
    // Only marks: the objects stay in their lists until they are freed, but handles to them find
    // nothing from here on.
    for (auto& b : m_behaviours)
    {
        b->MarkDestroyed();
    }
    for (auto& c : m_children)
    {
        c->MarkDestroyedTree();
    }
}

bool Node::TakesUIHits() const
{
    const auto slot = [this](EngineSlot kind) { return m_slots[static_cast<int>(kind)]; };
    if (slot(EngineSlot::UIRect) == nullptr)
    {
        return false;
    }
    // A component being destroyed may have another standing in behind it: say yes.
    const Behaviour* image = slot(EngineSlot::UIImage);
    const Behaviour* text = slot(EngineSlot::UIText);
    return (image != nullptr &&
            (image->IsDestroyed() ||
             (image->Enabled() && static_cast<const UIImage*>(image)->m_bRaycastTarget))) ||
           (text != nullptr &&
            (text->IsDestroyed() || (text->Enabled() && static_cast<const UIText*>(text)->m_bRaycastTarget)));
}

namespace
{
bool HitsIn(const Node& n, int& budget)
{
    // The budget is shared by the whole search, and inactive nodes use it up too. Starting from
    // 16, the seventeenth node visited answers yes.
    if (--budget < 0)
    {
        return true; // too big to search: it may
    }
    if (!n.ActiveInHierarchy() || n.IsDestroyed())
    {
        return false; // the hit test does not look here
    }
    if (n.TakesUIHits())
    {
        return true;
    }
    for (size_t i = 0; i < n.ChildCount(); ++i)
    {
        if (HitsIn(*n.Child(i), budget))
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool Node::HitsAtOrBelow() const
{
    // Keeps the cost of a move bounded. In MarkUIMoved a needless yes only moves the counter on,
    // while a wrong no would leave a reader with an outdated answer.
    int budget = 16;
    return HitsIn(*this, budget);
}

void Node::MarkUIBehaviourChanged(const Behaviour& b, bool enabling)
{
    switch (b.m_engineSlot)
    {
    case EngineSlot::UIImage:
        // An image added or destroyed counts whatever its flag; switching one on or off matters
        // only when it takes hits.
        if (!enabling || static_cast<const UIImage&>(b).m_bRaycastTarget)
        {
            ++s_uiTreeVersion;
        }
        return;
    case EngineSlot::UIText:
        if (!enabling || static_cast<const UIText&>(b).m_bRaycastTarget)
        {
            ++s_uiTreeVersion;
        }
        return;
    case EngineSlot::Canvas:
        ++s_uiTreeVersion;
        return;
    case EngineSlot::UIRect:
    case EngineSlot::UIScrollView:
        // TakesUIHits asks only whether a rectangle is there, not whether it is enabled, so its
        // switch is not counted.
        if (!enabling)
        {
            ++s_uiTreeVersion;
        }
        return;
    default:
        if (!enabling && b.HandlesPointer())
        {
            ++s_uiTreeVersion;
        }
        return;
    }
}
