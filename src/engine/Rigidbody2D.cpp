#include "engine/Rigidbody2D.h"

#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <cmath>

TS_REGISTER(Rigidbody2D, Behaviour,
            [](TypeBuilder<Rigidbody2D>& t)
            {
                t.Field("bodyType", &Rigidbody2D::m_eBodyType)
                    .Field("mass", &Rigidbody2D::m_fMass)
                    .Field("gravityScale", &Rigidbody2D::m_fGravityScale)
                    .Field("continuous", &Rigidbody2D::m_bContinuous)
                    .Field("fixedRotation", &Rigidbody2D::m_bFixedRotation)
                    .Field("linearDamping", &Rigidbody2D::m_fLinearDamping)
                    .Field("angularDamping", &Rigidbody2D::m_fAngularDamping);
            })

namespace
{
b2BodyType ToBox2D(BodyType t)
{
    switch (t)
    {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, such as a bad number in loaded data; it
    // counts as dynamic.
    return b2_dynamicBody;
}

// Brings an angle into -180 to 180, so that a difference of angles becomes the shorter turn. fmod
// keeps the sign of its input: 350 gives -10, -190 gives 170, and 540 gives 180, which stays.
float WrapDegrees(float d)
{
    d = std::fmod(d, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    else if (d < -180.0f)
    {
        d += 360.0f;
    }
    return d;
}
} // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Returns the existing body or makes one from the authored fields. The result is null while there
// is no current world, so callers have to check it.
b2Body* Rigidbody2D::EnsureBody()
{
    if (m_body != nullptr)
    {
        return m_body;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr)
    {
        return nullptr;
    }
    const Vector3 p = GetNode()->Position();
    const float angle = GetNode()->EulerAngles().z;
    b2BodyDef def;
    def.type = ToBox2D(m_eBodyType);
    def.position.Set(p.x, p.y);
    def.angle = angle * Mathf::Deg2Rad;
    def.gravityScale = m_fGravityScale;
    def.bullet = m_bContinuous;
    def.fixedRotation = m_bFixedRotation;
    def.linearDamping = m_fLinearDamping;
    def.angularDamping = m_fAngularDamping;
    def.enabled = false; // OnEnable puts it in the world
    // The body carries the packed node id, not a pointer to the node or to this component.
    def.userData.pointer = PackId(GetNode()->GetId());
    m_body = world->World().CreateBody(&def);
    m_lastPosition = {p.x, p.y};
    m_lastAngle = angle;
    // Clearing both flags makes the next PushPose and PullPose do their work instead of trusting
    // versions noted for an earlier state.
    m_poseKnown = false;
    m_pulled = false;
    return m_body;
}

void Rigidbody2D::OnEnable()
{
    const bool made = m_body == nullptr;
    if (EnsureBody() == nullptr)
    {
        return;
    }
    // A body made just now stands where the node is. Placing it again would give the same pose
    // but for a centre of -0 turned +0, so a node at -0 is placed all the same.
    const auto negativeZero = [](float v) { return v == 0.0f && std::signbit(v); };
    if (!made || negativeZero(m_lastPosition.x) || negativeZero(m_lastPosition.y))
    {
        const Vector3 p = GetNode()->Position();
        const float angle = GetNode()->EulerAngles().z;
        m_body->SetTransform({p.x, p.y}, angle * Mathf::Deg2Rad);
        m_lastPosition = {p.x, p.y};
        m_lastAngle = angle;
    }
    m_poseKnown = false;
    m_pulled = false;
    m_body->SetEnabled(true);
    m_body->SetAwake(true);
    PhysicsWorld::Current()->Register(this);
}

// The body is only disabled and stays allocated for the next OnEnable; OnDestroy is what frees it.
void Rigidbody2D::OnDisable()
{
    if (m_body == nullptr)
    {
        return;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    m_body->SetEnabled(false); // ends its contacts: trigger exits are reported
    if (world != nullptr)
    {
        world->Unregister(this);
        world->Dispatch();
    }
}

void Rigidbody2D::OnDestroy()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (m_body != nullptr && world != nullptr)
    {
        // Colliders below us lose their fixtures with the body.
        std::vector<Collider2D*> colliders;
        GetNode()->GetComponentsInChildren<Collider2D>(colliders, true);
        for (Collider2D* c : colliders)
        {
            // A collider further down may be attached to another body, whose fixtures must stay.
            if (c->m_attached == this)
            {
                // The list is emptied without destroying each fixture, because DestroyBody frees
                // them all; pointers kept here would dangle.
                c->m_fixtures.clear();
                c->m_attached = nullptr;
            }
        }
        world->Unregister(this);
        world->World().DestroyBody(m_body);
        world->Dispatch();
    }
    m_body = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType type)
{
    m_eBodyType = type;
    if (m_body != nullptr)
    {
        const b2BodyType before = m_body->GetType();
        m_body->SetType(ToBox2D(type));
        ApplyMass(m_body->GetType() != before); // a new type works the shapes' mass out again
        if (m_world != nullptr)
        {
            m_world->BodyTypeChanged();
        }
    }
}

void Rigidbody2D::QueuePush()
{
    m_world->QueuePush(this);
}

void Rigidbody2D::ApplyMass(bool shapesMassFresh)
{
    if (m_body == nullptr || m_body->GetType() != b2_dynamicBody)
    {
        return;
    }
    if (!shapesMassFresh)
    {
        m_body->ResetMassData();
    }
    if (m_fMass > 0.0f)
    {
        b2MassData md;
        m_body->GetMassData(&md);
        // Keep the shapes' inertia, scaled to the authored mass.
        const float k = md.mass > 0.0f ? m_fMass / md.mass : 1.0f;
        md.I *= k;
        md.mass = m_fMass;
        m_body->SetMassData(&md);
    }
}

float Rigidbody2D::Mass() const
{
    if (m_body != nullptr && m_body->GetType() == b2_dynamicBody)
    {
        return m_body->GetMass();
    }
    // Box2D reports zero mass for static and kinematic bodies, so the authored value is returned;
    // 0 there means that no explicit mass was set.
    return m_fMass;
}

void Rigidbody2D::SetMass(float mass)
{
    m_fMass = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_fGravityScale = scale;
    if (m_body != nullptr)
    {
        // This does not wake a sleeping body, so the new scale shows once something else does.
        m_body->SetGravityScale(scale);
    }
}

Vector2 Rigidbody2D::Velocity() const
{
    if (m_body == nullptr)
    {
        return {};
    }
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

// Without a body the velocity is dropped, not remembered for later. A zero velocity does not wake
// a sleeping body.
void Rigidbody2D::SetVelocity(Vector2 v)
{
    if (m_body != nullptr)
    {
        m_body->SetLinearVelocity({v.x, v.y});
        if (v.SqrMagnitude() > 0.0f)
        {
            m_body->SetAwake(true);
        }
    }
}

float Rigidbody2D::AngularVelocity() const
{
    return m_body != nullptr ? m_body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (m_body != nullptr)
    {
        m_body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

// A force given without a body, or while it is disabled, is lost. The true argument wakes a
// sleeping body, and Box2D lets only dynamic bodies respond.
void Rigidbody2D::AddForce(Vector2 force, ForceMode mode)
{
    if (m_body == nullptr || !m_body->IsEnabled())
    {
        return;
    }
    if (mode == ForceMode::Force)
    {
        m_body->ApplyForceToCenter({force.x, force.y}, true);
    }
    else
    {
        m_body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::Sleep()
{
    if (m_body != nullptr)
    {
        m_body->SetAwake(false);
    }
}

void Rigidbody2D::WakeUp()
{
    if (m_body != nullptr)
    {
        m_body->SetAwake(true);
    }
}

// False without a body: such a component is neither asleep nor in the world.
bool Rigidbody2D::IsSleeping() const
{
    return m_body != nullptr && !m_body->IsAwake();
}
bool Rigidbody2D::IsInWorld() const
{
    return m_body != nullptr && m_body->IsEnabled();
}

// Needs an existing body, and a dt above zero for the kinematic case, which divides by it.
void Rigidbody2D::PushPose(float dt)
{
    // A static or dynamic body is only placed when its node moved; kinematic ones get their
    // velocity every step.
    if (m_poseKnown && GetNode()->TransformVersion() == m_pushedVersion &&
        m_body->GetType() != b2_kinematicBody)
    {
        return;
    }
    const Vector3 p3 = GetNode()->Position();
    const Vector2 p{p3.x, p3.y};
    const float angle = GetNode()->EulerAngles().z;
    // The version also changes for moves that do not matter here, such as along z, so the pose
    // itself is compared. Exact comparison works because the stored values were read from the
    // node.
    const bool moved = p != m_lastPosition || angle != m_lastAngle;
    switch (m_body->GetType())
    {
    case b2_kinematicBody:
    {
        // Move by velocity so whatever rides on it is carried along.
        const b2Vec2 cur = m_body->GetPosition();
        // With the body at x = 1, the node at 1.1 and dt = 0.02, the velocity is 5, which covers
        // the gap in one step.
        m_body->SetLinearVelocity({(p.x - cur.x) / dt, (p.y - cur.y) / dt});
        // Box2D angles do not wrap. A body at 10 and a node at 350 differ by 340, which becomes a
        // turn of -20.
        const float dA = WrapDegrees(angle - m_body->GetAngle() * Mathf::Rad2Deg);
        m_body->SetAngularVelocity(dA * Mathf::Deg2Rad / dt);
        break;
    }
    case b2_staticBody:
    case b2_dynamicBody:
        if (moved)
        {
            m_body->SetTransform({p.x, p.y}, angle * Mathf::Deg2Rad);
        }
        break;
    }
    m_lastPosition = p;
    m_lastAngle = angle;
    m_pushedVersion = GetNode()->TransformVersion();
    m_poseKnown = true;
}

void Rigidbody2D::PullPose()
{
    if (m_body->GetType() == b2_kinematicBody)
    {
        // Land exactly where the node says, so no drift builds up.
        m_body->SetTransform({m_lastPosition.x, m_lastPosition.y}, m_lastAngle * Mathf::Deg2Rad);
        return;
    }
    if (m_body->GetType() != b2_dynamicBody)
    {
        return;
    }
    const b2Vec2 bp = m_body->GetPosition();
    const float radians = m_body->GetAngle();
    Node* node = GetNode();
    // The same body pose into the same untouched node gives the same result: a body at rest
    // costs nothing.
    if (m_pulled && node->TransformVersion() == m_pulledVersion && bp.x == m_pulledPosition.x &&
        bp.y == m_pulledPosition.y && radians == m_pulledAngle)
    {
        return;
    }
    // Both read before either is set: moving the node leaves its world rotation as it was, and the
    // node's world values are then worked out once, not after each set.
    const Vector3 p = node->Position();
    const Vector3 r = node->EulerAngles();
    // The node follows the body: that is no move by code to be pushed back.
    m_inPull = true;
    const b2Rot& q = m_body->GetTransform().q;
    node->HintTurn(radians, q.c, q.s);
    node->SetPosition({bp.x, bp.y, p.z});
    node->SetEulerAngles({r.x, r.y, radians * Mathf::Rad2Deg});
    m_inPull = false;
    // What the node reads back may differ by rounding through its parents: compare against that.
    const Vector3 np = node->Position();
    m_lastPosition = {np.x, np.y};
    m_lastAngle = node->EulerAngles().z;
    m_pulled = true;
    m_pulledVersion = node->TransformVersion();
    m_pulledPosition = {bp.x, bp.y};
    m_pulledAngle = radians;
    m_pushedVersion = m_pulledVersion;
}
