#include "engine/PhysicsWorld.h"

#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <box2d/box2d.h>
#include <chrono>
#include <vector>

uintptr_t PackId(ObjectId id)
{
    return (static_cast<uintptr_t>(id.index) << 32) | id.generation;
}
ObjectId UnpackId(uintptr_t bits)
{
    return {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits & 0xffffffffu)};
}

// Collects begin and end of contacts; nothing is changed inside Box2D's callbacks.
class PhysicsWorld::Listener : public b2ContactListener
{
  public:
    explicit Listener(PhysicsWorld& world) : m_world(world) {}

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

  private:
    void Record(b2Contact* contact, bool begin)
    {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        Event e;
        e.kind = trigger ? (begin ? EventKind::TriggerEnter : EventKind::TriggerExit)
                         : (begin ? EventKind::CollisionEnter : EventKind::CollisionExit);
        e.a = UnpackId(fa->GetUserData().pointer);
        e.b = UnpackId(fb->GetUserData().pointer);
        if (!trigger && begin)
        {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.normal = {wm.normal.x, wm.normal.y};
            e.point =
                contact->GetManifold()->pointCount > 0 ? Vector2{wm.points[0].x, wm.points[0].y} : Vector2{};
        }
        m_world.Queue(e);
    }

    PhysicsWorld& m_world;
};

namespace
{
struct IgnorePairs
{
    void AddPair(void*, void*) {}
};

// Box2D grows its pools on demand: the proxy tree, the broad phase's move and pair buffers, and
// the block allocator's chunks. In a fresh world that growth lands in play frames, the first time
// a stage has that many contacts. So a new world grows them once, up front, to what a busy stage
// needs, and hands everything back.
//
// The proxies are destroyed in the reverse order of their making: that returns the tree's free
// nodes to the order of a fresh tree, so the ids later proxies get, and with them the order of
// pairs and contacts, are exactly those of an unwarmed world. Ids matter to the simulation;
// block addresses do not.
void WarmUp(b2World& world)
{
    // The contact manager is only handed out as const; its broad phase and allocator are what
    // the world itself uses, so reaching them here changes nothing but their capacity.
    auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
    PhysicsWorld::WarmUpBroadPhase(contacts.m_broadPhase);

    // Bodies, fixtures, shapes and contacts come from fixed size classes of the block allocator.
    struct Reserve
    {
        int32 size;
        int count;
    };
    const Reserve reserves[] = {
        {static_cast<int32>(sizeof(b2Contact)), 512},      {static_cast<int32>(sizeof(b2Body)), 256},
        {static_cast<int32>(sizeof(b2Fixture)), 256},      {static_cast<int32>(sizeof(b2PolygonShape)), 256},
        {static_cast<int32>(sizeof(b2CircleShape)), 128},  {static_cast<int32>(sizeof(b2EdgeShape)), 64},
        {static_cast<int32>(sizeof(b2FixtureProxy)), 256},
    };
    std::vector<void*> blocks;
    blocks.reserve(512);
    for (const Reserve& r : reserves)
    {
        for (int i = 0; i < r.count; ++i)
        {
            blocks.push_back(contacts.m_allocator->Allocate(r.size));
        }
        for (void* b : blocks)
        {
            contacts.m_allocator->Free(b, r.size);
        }
        blocks.clear();
    }
}
} // namespace

void PhysicsWorld::WarmUpBroadPhase(b2BroadPhase& broadPhase)
{
    constexpr int kGrid = 16;    // 256 proxies spread out: tree nodes and the move buffer
    constexpr int kCluster = 48; // 48 on one spot: about 1,100 pairs for the pair buffer
    std::array<int32, kGrid * kGrid + kCluster> proxies{};
    size_t count = 0;
    for (int y = 0; y < kGrid; ++y)
    {
        for (int x = 0; x < kGrid; ++x)
        {
            b2AABB box;
            box.lowerBound.Set(1000.0f + static_cast<float>(x) * 2.0f,
                               1000.0f + static_cast<float>(y) * 2.0f);
            box.upperBound = box.lowerBound + b2Vec2(1.0f, 1.0f);
            proxies[count++] = broadPhase.CreateProxy(box, nullptr);
        }
    }
    for (int i = 0; i < kCluster; ++i)
    {
        b2AABB box;
        box.lowerBound.Set(900.0f + static_cast<float>(i) * 0.01f, 900.0f);
        box.upperBound = box.lowerBound + b2Vec2(1.0f, 1.0f);
        proxies[count++] = broadPhase.CreateProxy(box, nullptr);
    }
    IgnorePairs ignore;
    broadPhase.UpdatePairs(&ignore);
    for (size_t i = count; i-- > 0;)
    {
        broadPhase.DestroyProxy(proxies[i]);
    }
    broadPhase.UpdatePairs(&ignore); // empties the move buffer the destroys left marked
}

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), m_listener(std::make_unique<Listener>(*this))
{
    WarmUp(*m_world);
    m_world->SetContactListener(m_listener.get());
    m_bodies.reserve(128);
    m_pushQueue.reserve(128);
    m_pushing.reserve(128);
    m_movers.reserve(128);
    m_alwaysPushed.reserve(128);
    m_events.reserve(64);
    m_dispatching.reserve(64);
}

PhysicsWorld::~PhysicsWorld()
{
    m_world->SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Current()
{
    Scene* scene = Scene::Current();
    return scene != nullptr ? scene->Physics2D() : nullptr;
}

void PhysicsWorld::SetGravity(Vector2 g)
{
    m_world->SetGravity({g.x, g.y});
}
Vector2 PhysicsWorld::Gravity() const
{
    b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

size_t PhysicsWorld::BodyCount() const
{
    return static_cast<size_t>(m_world->GetBodyCount());
}

void PhysicsWorld::Register(Rigidbody2D* body)
{
    // A body stands in m_bodies exactly while its world is this one (Unregister clears both).
    if (body->m_world != this)
    {
        m_bodies.push_back(body);
        body->m_order = ++m_nextOrder;
    }
    body->m_world = this;
    m_listsDirty = true;
    if (!body->m_queued)
    {
        QueuePush(body);
    }
}

void PhysicsWorld::Unregister(Rigidbody2D* body)
{
    auto it = std::find(m_bodies.begin(), m_bodies.end(), body);
    if (it != m_bodies.end())
    {
        *it = nullptr;
        m_listsDirty = true;
        // Like the waiting list: a load's churn is dropped as it goes, not by the first step.
        if (++m_bodyHoles * 2 > m_bodies.size())
        {
            std::erase(m_bodies, nullptr);
            m_bodyHoles = 0;
        }
    }
    if (body->m_queued)
    {
        auto queued = std::find(m_pushQueue.begin(), m_pushQueue.end(), body);
        if (queued != m_pushQueue.end())
        {
            *queued = nullptr;
            // A stage's load queues and unqueues hundreds: the holes are dropped before they outnumber
            // the rest, so the first step does not walk them.
            if (++m_pushQueueHoles * 2 > m_pushQueue.size())
            {
                std::erase(m_pushQueue, nullptr);
                m_pushQueueHoles = 0;
            }
        }
        body->m_queued = false;
    }
    body->m_world = nullptr;
}

void PhysicsWorld::QueuePush(Rigidbody2D* body)
{
    body->m_queued = true;
    m_pushQueue.push_back(body);
}

void PhysicsWorld::RebuildLists()
{
    m_movers.clear();
    m_alwaysPushed.clear();
    for (Rigidbody2D* b : m_bodies)
    {
        if (b == nullptr || b->m_body == nullptr)
        {
            continue;
        }
        const b2BodyType type = b->m_body->GetType();
        if (type != b2_staticBody)
        {
            m_movers.push_back(b);
        }
        // A node tells only its first body of its moves; a second one is checked every step.
        const Node* node = b->GetNode();
        const bool everyStep =
            type == b2_kinematicBody || node->m_slots[static_cast<int>(EngineSlot::Rigidbody2D)] != b;
        if (everyStep)
        {
            m_alwaysPushed.push_back(b);
        }
        else if (b->m_everyStep && !b->m_queued)
        {
            // Placed every step until now: its node's moves may have gone to a body that has left
            // the node since. Checked once more.
            QueuePush(b);
        }
        b->m_everyStep = everyStep;
    }
    m_listsDirty = false;
}

// Only bodies whose node moved since the last step, and kinematic ones, can need placing. They
// are placed in the order they were registered: that order reaches Box2D's broad phase.
void PhysicsWorld::PlaceMoved(float dt)
{
    m_pushing.assign(m_alwaysPushed.begin(), m_alwaysPushed.end());
    for (Rigidbody2D* b : m_pushQueue)
    {
        if (b != nullptr)
        {
            b->m_queued = false;
            m_pushing.push_back(b);
        }
    }
    m_pushQueue.clear();
    m_pushQueueHoles = 0;
    if (m_pushing.size() > 1)
    {
        std::sort(m_pushing.begin(), m_pushing.end(),
                  [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->m_order < y->m_order; });
        m_pushing.erase(std::unique(m_pushing.begin(), m_pushing.end()), m_pushing.end());
    }
    for (Rigidbody2D* b : m_pushing)
    {
        if (b->m_body == nullptr)
        {
            continue;
        }
        if (b->m_poseKnown && b->GetNode()->TransformVersion() == b->m_pushedVersion &&
            b->m_body->GetType() != b2_kinematicBody)
        {
            continue;
        }
        b->PushPose(dt);
    }
}

void PhysicsWorld::Step(float dt)
{
    if (m_bodyHoles > 0)
    {
        std::erase(m_bodies, nullptr);
        m_bodyHoles = 0;
    }
    if (m_listsDirty)
    {
        RebuildLists();
    }
    if (!m_pushQueue.empty() || !m_alwaysPushed.empty())
    {
        PlaceMoved(dt);
    }
    m_inStep = true;
    if (s_measureStep)
    {
        const auto start = std::chrono::steady_clock::now();
        m_world->Step(dt, 8, 3);
        m_stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    else
    {
        m_world->Step(dt, 8, 3);
    }
    m_inStep = false;
    // Static bodies never move in a step: only the others are read back.
    for (Rigidbody2D* b : m_movers)
    {
        const b2Body* body = b->m_body;
        if (!body->IsEnabled())
        {
            continue;
        }
        if (body->GetType() == b2_dynamicBody && b->m_pulled &&
            b->GetNode()->TransformVersion() == b->m_pulledVersion)
        {
            const b2Vec2& p = body->GetPosition();
            if (p.x == b->m_pulledPosition.x && p.y == b->m_pulledPosition.y &&
                body->GetAngle() == b->m_pulledAngle)
            {
                continue; // at rest where it was pulled last
            }
        }
        b->PullPose();
    }
    if (!m_events.empty())
    {
        Dispatch();
    }
}

void PhysicsWorld::Dispatch()
{
    // Nested calls (a handler deactivating a node) only leave their reports queued: the running
    // dispatch delivers them in its next round. Delivering them here would swap out the round
    // the outer loop is still reading.
    if (m_inStep || m_inDispatch || m_events.empty())
    {
        return;
    }
    m_inDispatch = true;
    while (!m_events.empty())
    {
        m_dispatching.clear();
        m_dispatching.swap(m_events);
        for (const Event& e : m_dispatching)
        {
            auto* a = static_cast<Collider2D*>(Object::FindAny(e.a));
            auto* b = static_cast<Collider2D*>(Object::FindAny(e.b));
            if (a == nullptr || b == nullptr)
            {
                continue;
            }
            Deliver(*a, *b, e, true);
            Deliver(*b, *a, e, false);
        }
    }
    m_dispatching.clear();
    m_inDispatch = false;
}

void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, const Event& e, bool selfIsA)
{
    Node* node = self.GetNode();
    if (self.IsDestroyed() && (e.kind == EventKind::CollisionEnter || e.kind == EventKind::TriggerEnter))
    {
        return;
    }
    Collision2D c;
    c.collider = &other;
    c.node = other.GetNode();
    c.rigidbody = other.AttachedRigidbody();
    const bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
    if (!trigger) // a trigger report carries only the other collider
    {
        const Vector2 vo = c.rigidbody != nullptr ? c.rigidbody->Velocity() : Vector2{};
        const Vector2 vs =
            self.AttachedRigidbody() != nullptr ? self.AttachedRigidbody()->Velocity() : Vector2{};
        c.relativeVelocity = vo - vs;
        c.normal = selfIsA ? e.normal : -e.normal;
        c.point = e.point;
    }

    Node* bodyNode = self.AttachedRigidbody() != nullptr ? self.AttachedRigidbody()->GetNode() : nullptr;
    for (Node* target : {node, bodyNode != node ? bodyNode : nullptr})
    {
        if (target == nullptr)
        {
            continue;
        }
        for (size_t i = 0; i < target->BehaviourCount(); ++i)
        {
            Behaviour* beh = target->BehaviourAt(i);
            if (beh->IsDestroyed())
            {
                continue;
            }
            switch (e.kind)
            {
            case EventKind::CollisionEnter:
                beh->OnCollisionEnter2D(c);
                break;
            case EventKind::CollisionExit:
                beh->OnCollisionExit2D(c);
                break;
            case EventKind::TriggerEnter:
                beh->OnTriggerEnter2D(other);
                break;
            case EventKind::TriggerExit:
                beh->OnTriggerExit2D(other);
                break;
            }
        }
    }
}
