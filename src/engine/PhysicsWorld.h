#pragma once
// The Box2D world behind the scene's fixed step.
//
// Each fixed step: kinematic and static bodies follow their nodes (kinematic ones by velocity, so
// what rides on them is carried), dynamic bodies moved by code are placed where their node is, the
// world steps (8 velocity, 3 position iterations), dynamic poses are written back to their nodes,
// then contact and trigger reports collected during the step are dispatched, so handlers read the
// velocities after the bounce and may change the world freely.
// Bodies and fixtures carry the ids of their engine objects, never raw pointers.
// What handlers may change, and when it takes effect: docs/engine-reentrancy.md.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

#include <memory>
#include <vector>

class b2BroadPhase;
class b2World;
class b2Body;
class b2Fixture;
class Rigidbody2D;
class Collider2D;
class Node;

struct Collision2D
{
    Collider2D* collider = nullptr;   // the other collider
    Node* node = nullptr;             // its node (tag and name)
    Rigidbody2D* rigidbody = nullptr; // its body, if it has one
    Vector2 relativeVelocity;         // other's velocity minus ours, after the step
    Vector2 normal;                   // from us towards the other
    Vector2 point;                    // a world contact point
};

class PhysicsWorld : public IPhysicsStep
{
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* Current();

    void Step(float dt) override;
    b2World& World() { return *m_world; }
    bool InStep() const { return m_inStep; }

    void SetGravity(Vector2 g);
    Vector2 Gravity() const;

    // Counters for tests and benchmarks.
    size_t BodyCount() const;
    // Grows an empty broad phase's tree and buffers to a busy stage's size and leaves it empty, handing
    // out the same proxy ids afterwards as a fresh one. Every new world does this.
    static void WarmUpBroadPhase(b2BroadPhase& broadPhase);
    // Time spent inside Box2D's own step, summed while measuring is on (benchmarks only).
    static inline bool s_measureStep = false;
    double MeasuredStepSeconds() const { return m_stepSeconds; }
    void ResetMeasuredStep() { m_stepSeconds = 0.0; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Listener;

    enum class EventKind
    {
        CollisionEnter,
        CollisionExit,
        TriggerEnter,
        TriggerExit,
    };

    struct Event
    {
        EventKind kind;
        ObjectId a;
        ObjectId b;
        Vector2 normal; // from a towards b
        Vector2 point;
    };

    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void QueuePush(Rigidbody2D* body);
    void BodyTypeChanged() { m_listsDirty = true; }
    void RebuildLists();
    void PlaceMoved(float dt);
    void Queue(const Event& e) { m_events.push_back(e); }
    // Delivers what was queued; outside a step (a fixture removed on disable) it runs at once.
    // Called again while delivering, it leaves the reports to the running round
    // (docs/engine-reentrancy.md).
    void Dispatch();
    void Deliver(Collider2D& self, Collider2D& other, const Event& e, bool selfIsA);

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    std::vector<Rigidbody2D*> m_bodies; // in the order they were registered
    // Bodies whose node was moved since the last step: only they (and m_alwaysPushed) are placed.
    std::vector<Rigidbody2D*> m_pushQueue;
    size_t m_pushQueueHoles = 0; // entries of bodies unregistered since, left null
    std::vector<Rigidbody2D*> m_pushing;
    // Made from m_bodies when it or a body type changes: the bodies that are not static (the only
    // ones a step can move), and those placed every step (kinematic ones, and any body whose node
    // reports its moves to another body).
    std::vector<Rigidbody2D*> m_movers;
    std::vector<Rigidbody2D*> m_alwaysPushed;
    unsigned m_nextOrder = 0;
    bool m_listsDirty = false;
    std::vector<Event> m_events;
    std::vector<Event> m_dispatching;
    bool m_inStep = false;
    bool m_inDispatch = false;
    size_t m_bodyHoles = 0; // entries of m_bodies left null by Unregister
    double m_stepSeconds = 0.0;
};

// Pack an engine id into Box2D's user data and back.
uintptr_t PackId(ObjectId id);
ObjectId UnpackId(uintptr_t bits);
