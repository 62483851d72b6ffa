#include "engine/PhysicsWorld.h"

#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <chrono>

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

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), m_listener(std::make_unique<Listener>(*this))
{
    m_world->SetContactListener(m_listener.get());
    m_bodies.reserve(128);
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
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end())
    {
        m_bodies.push_back(body);
    }
}

void PhysicsWorld::Unregister(Rigidbody2D* body)
{
    auto it = std::find(m_bodies.begin(), m_bodies.end(), body);
    if (it != m_bodies.end())
    {
        *it = nullptr;
        m_bodiesDirty = true;
    }
}

void PhysicsWorld::Step(float dt)
{
    if (m_bodiesDirty)
    {
        std::erase(m_bodies, nullptr);
        m_bodiesDirty = false;
    }
    for (Rigidbody2D* b : m_bodies)
    {
        if (b != nullptr && b->m_body != nullptr)
        {
            b->PushPose(dt);
        }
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
    const size_t n = m_bodies.size();
    for (size_t i = 0; i < n; ++i)
    {
        Rigidbody2D* b = m_bodies[i];
        if (b != nullptr && b->m_body != nullptr && b->m_body->IsEnabled())
        {
            b->PullPose();
        }
    }
    Dispatch();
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
    const Vector2 vo = c.rigidbody != nullptr ? c.rigidbody->Velocity() : Vector2{};
    const Vector2 vs = self.AttachedRigidbody() != nullptr ? self.AttachedRigidbody()->Velocity() : Vector2{};
    c.relativeVelocity = vo - vs;
    c.normal = selfIsA ? e.normal : -e.normal;
    c.point = e.point;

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
