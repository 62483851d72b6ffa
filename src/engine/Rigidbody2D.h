#pragma once
// A physics body on a node. Colliders on this node and below (down to the next body) belong to it.
// Deactivating the node takes the body out of the world; activating puts it back where the node is.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;
class PhysicsWorld;
class Collider2D;

enum class BodyType : int
{
    Dynamic = 0,
    Kinematic = 1,
    Static = 2,
};

enum class ForceMode : int
{
    Force = 0,   // continuous: acts during the next world step only
    Impulse = 1, // changes the velocity at once by impulse / mass
};

class Rigidbody2D : public Behaviour
{
    TS_BEHAVIOUR(Rigidbody2D)
    TS_ENGINE_SLOT(Rigidbody2D)
  public:
    ~Rigidbody2D() override;

    BodyType GetBodyType() const { return m_eBodyType; }
    void SetBodyType(BodyType type);
    // Mass: explicit when > 0, else from the colliders' areas and density 1.
    float Mass() const;
    void SetMass(float mass);
    float GravityScale() const { return m_fGravityScale; }
    void SetGravityScale(float scale);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    float AngularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);

    // Sleeping stops the body (its velocity is cleared) until it is woken or hit.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsInWorld() const;

    b2Body* Body() const { return m_body; }

    // Authored values.
    BodyType m_eBodyType = BodyType::Dynamic;
    float m_fMass = 0.0f;
    float m_fGravityScale = 1.0f;
    bool m_bContinuous = false;
    bool m_bFixedRotation = false;
    float m_fLinearDamping = 0.0f;
    float m_fAngularDamping = 0.05f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Node;

    b2Body* EnsureBody();
    // Puts the authored mass on the body. Box2D works the shapes' mass out again whenever a fixture
    // with density is made or one is destroyed, and when the body type changes: a caller that has
    // just done one of those says so, and the same sums are not made twice.
    void ApplyMass(bool shapesMassFresh = false);
    void PushPose(float dt);
    void PullPose();
    // The node (or one above it) was moved: the next step places the body where the node is. Inline:
    // every pull moves the node, and then it is nothing to do.
    void NodeMoved()
    {
        if (m_world != nullptr && !m_queued && !m_inPull)
        {
            QueuePush();
        }
    }
    void QueuePush();

    b2Body* m_body = nullptr;
    PhysicsWorld* m_world = nullptr; // the world this body is registered with
    unsigned m_order = 0;            // when it was registered: bodies are placed in that order
    bool m_queued = false;           // waits in the world's list of bodies to place
    bool m_inPull = false;           // the world is writing the body's pose into the node
    bool m_everyStep = false;        // in the world's list of bodies placed every step
    Vector2 m_lastPosition;
    float m_lastAngle = 0.0f;
    // What the last push and pull saw, so that what did not move is skipped.
    unsigned m_pushedVersion = 0;
    bool m_poseKnown = false;
    bool m_pulled = false;
    unsigned m_pulledVersion = 0;
    Vector2 m_pulledPosition;
    float m_pulledAngle = 0.0f;
};
