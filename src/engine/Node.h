#pragma once
// Scene nodes: name, tag, active flag, parent and ordered children, a local transform
// (position, Euler rotation in degrees with 2D code using z, scale) and the behaviours on it.
// A node is active in the hierarchy when it and all its ancestors are active.
// What behaviours may change while a node is being (de)activated: docs/engine-reentrancy.md.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Scene;

// Only the class that declared the slot: one derived from it is found by the scan.
template <class T>
concept OwnsEngineSlot = std::is_same_v<typename T::EngineSlotOwner, T>;

class Node : public Object
{
  public:
    ~Node() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag)
    {
        m_tag = std::move(tag);
        ++s_tagSerial;
    }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Moves on with every SetTag anywhere: whoever keeps an answer that depends on tags checks it.
    static unsigned TagSerial() { return s_tagSerial; }

    Scene* GetScene() const { return m_scene; }

    // --- activation
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy
    Node* Parent() const { return m_parent; }
    // Moves this node under `parent` (null: a root of the scene). With worldPositionStays the world
    // pose is kept, else the local values are. Refused, with an error line, while the current parent
    // is walking its children to (de)activate them.
    void SetParent(Node* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    Node* Child(size_t i) const { return m_children[i].get(); }
    // Finds a descendant by a '/'-separated path of names ("Barrel/Muzzle").
    Node* Find(std::string_view path) const;
    // Finds a descendant at any depth by name (depth first).
    Node* FindDeep(std::string_view name) const;
    bool IsChildOf(const Node* ancestor) const;

    // --- transform
    // World values are cached and recomputed on demand: a change of a local value marks the node
    // and everything below it dirty. Setting a value the node already has changes nothing.
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { SetLocal(m_localPosition, p); }
    const Vector3& LocalEulerAngles() const { return m_localRotation; }
    void SetLocalEulerAngles(Vector3 r) { SetLocal(m_localRotation, r); }
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { SetLocal(m_localScale, s); }

    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 world);
    Vector3 EulerAngles() const { return World().euler; }
    void SetEulerAngles(Vector3 world);
    Vector3 LossyScale() const { return World().scale; }
    // Goes up each time the world transform may have changed (this node's or an ancestor's local
    // values, or its parent): a reader that kept the number knows nothing moved while it is equal.
    unsigned TransformVersion() const { return m_transformVersion; }
    // Local point -> world point.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Local direction -> world direction (rotation only).
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 Right() const { return TransformDirection({1.0f, 0.0f}); }
    Vector2 Up() const { return TransformDirection({0.0f, 1.0f}); }

    // --- behaviours
    template <class T, class... A> T* AddComponent(A&&... args)
    {
        auto b = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = b.get();
        AttachBehaviour(std::move(b));
        return raw;
    }
    Behaviour* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const
    {
        if constexpr (OwnsEngineSlot<T>)
        {
            Behaviour* first = m_slots[static_cast<int>(T::kEngineSlot)];
            if (first == nullptr)
            {
                return nullptr;
            }
            if (!first->IsDestroyed())
            {
                return static_cast<T*>(first);
            }
            // The first one is being destroyed: a later one may stand in.
        }
        return ScanComponent<T>();
    }
    // Out of line, so the slot lookups above stay a few instructions where they are inlined.
    template <class T> [[gnu::noinline]] T* ScanComponent() const
    {
        for (const auto& b : m_behaviours)
        {
            if (auto* t = dynamic_cast<T*>(b.get()); t != nullptr && !b->IsDestroyed())
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& b : m_behaviours)
        {
            if (auto* t = dynamic_cast<T*>(b.get()); t != nullptr && !b->IsDestroyed())
            {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth first, this node included; inactive nodes only when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
        {
            return nullptr;
        }
        if (T* t = GetComponent<T>())
        {
            return t;
        }
        for (const auto& c : m_children)
        {
            if (T* t = c->GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
        {
            return;
        }
        for (T* t : GetComponents<T>())
        {
            out.push_back(t);
        }
        for (const auto& c : m_children)
        {
            c->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const Node* n = this; n != nullptr; n = n->m_parent)
        {
            if (T* t = n->GetComponent<T>())
            {
                return t;
            }
        }
        return nullptr;
    }
    size_t BehaviourCount() const { return m_behaviours.size(); }
    Behaviour* BehaviourAt(size_t i) const { return m_behaviours[i].get(); }

    // Calls a named operation on every behaviour of this node that registered it.
    void SendOperation(std::string_view operation);

    // --- change counters, for readers that keep an answer worked out from many nodes
    // Goes up on every change of which nodes a UI hit test finds and in what order (UIEventSystem
    // keeps its answers while it is equal). Counted where it can matter: a node freed; a node that
    // takes UI hits (de)activated or destroyed; a node moved in the tree when it or an active node
    // below it takes hits; a UI component or a pointer handler added or destroyed; an image, text or
    // canvas enabled or disabled; a canvas's reference resolution.
    static unsigned UITreeVersion() { return s_uiTreeVersion; }
    static void MarkUITreeChanged() { ++s_uiTreeVersion; }
    // Goes up when a rectangle moves or is resized (its node's local position or scale, UIRect's
    // setters) while it or an active node below it takes hits: the same nodes, somewhere else.
    static unsigned UILayoutVersion() { return s_uiLayoutVersion; }
    void MarkUIMoved() const
    {
        if (HitsAtOrBelow())
        {
            ++s_uiLayoutVersion;
        }
    }
    // Whether the node takes UI hits (a rectangle and a hit-taking image or text), erring towards yes.
    bool TakesUIHits() const;
    // Goes up whenever a node's own active flag changes and when a node is destroyed or freed: a
    // reader of ActiveSelf on nodes it holds by handles can keep its answer while it is equal.
    static unsigned ActiveSelfVersion() { return s_activeSelfVersion; }

  private:
    friend class Scene;
    friend class Behaviour;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void ForgetSlot(const Behaviour* b);
    // Counts a behaviour added or destroyed when it is one the hit test reads (a UI component or a
    // pointer handler), or, when `enabling`, one whose switch it reads (image, text, canvas).
    static void MarkUIBehaviourChanged(const Behaviour& b, bool enabling);

    // The world transform, with the cosine and sine of the world rotation about z.
    struct WorldTransform
    {
        Vector3 position;
        Vector3 euler;
        Vector3 scale{1.0f, 1.0f, 1.0f};
        float cos = 1.0f;
        float sin = 0.0f;
    };

    Node(Scene* scene, std::string name);
    const WorldTransform& World() const
    {
        if (m_worldDirty)
        {
            RefreshWorld();
        }
        return m_world;
    }
    // The same, with the cosine and sine worked out: they are only wanted for points, directions
    // and children, so a body turning every step does not pay for them unless someone asks.
    const WorldTransform& TurnedWorld() const
    {
        const WorldTransform& w = World();
        // Bitwise on purpose, like SetLocal.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(&w.euler.z, &m_sinCosAngle, sizeof(float)) != 0)
        {
            RefreshTurn();
        }
        return w;
    }
    void RefreshWorld() const;
    void RefreshTurn() const;
    // A body has the cosine and sine of its angle at hand, computed by the same library calls: they
    // stand in for computing them again when the world angle comes out as exactly these radians.
    void HintTurn(float radians, float cos, float sin) { m_turnHint = {radians, cos, sin}; }
    void MarkTransformDirty();
    void SetLocal(Vector3& field, Vector3 value)
    {
        // Bitwise, so -0 and NaN are stored as given, exactly as before the cache.
        if (std::memcmp(&field, &value, sizeof value) != 0) // NOLINT(bugprone-suspicious-memory-comparison)
        {
            field = value;
            // A UI rectangle lies by its local position and scale (its rotation is only drawn).
            if (m_slots[static_cast<int>(EngineSlot::UIRect)] != nullptr && &field != &m_localRotation)
            {
                MarkUIMoved();
            }
            MarkTransformDirty();
        }
    }
    void AttachBehaviour(std::unique_ptr<Behaviour> b);
    // True when this node or an active one below takes UI hits; a big subtree counts as yes.
    bool HitsAtOrBelow() const;
    void RefreshActive(bool parentActive);
    void MarkDestroyedTree();

    static inline unsigned s_tagSerial = 0;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_attachedRoot = true; // false while a copy is being built, before it joins the scene
    int m_blocked = 0;          // activation walks over this node's children in progress
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
    Behaviour* m_slots[static_cast<int>(EngineSlot::Count)] = {};
    Vector3 m_localPosition;
    Vector3 m_localRotation;
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    // Invariant: a dirty node's descendants are dirty too, so marking stops at a dirty node.
    mutable WorldTransform m_world;
    mutable float m_sinCosAngle = 0.0f; // the world z angle m_world.cos and sin belong to
    struct TurnHint
    {
        float radians = 0.0f;
        float cos = 1.0f;
        float sin = 0.0f;
    };
    TurnHint m_turnHint;
    mutable bool m_worldDirty = true;
    unsigned m_transformVersion = 0;

    static inline unsigned s_uiTreeVersion = 0;
    static inline unsigned s_uiLayoutVersion = 0;
    static inline unsigned s_activeSelfVersion = 0;
};
