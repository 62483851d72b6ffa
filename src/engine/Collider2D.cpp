/*
 * Turns colliders into Box2D fixtures and takes them out again. CreateFixture finds the body to
 * attach to, works out the collider's place in that body's frame and has the subclass's
 * BuildShapes hand its shapes to a sink, which makes one fixture of each. Box2D copies the values
 * when a fixture is made, so a later change to a field shows only after Refresh, which destroys
 * and rebuilds. Removal is followed by PhysicsWorld::Dispatch, so the resulting exits are
 * delivered before the call returns.
 */
#include "engine/Collider2D.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

TS_REGISTER(Collider2D, Behaviour,
            [](TypeBuilder<Collider2D>& t)
            {
                t.Field("isTrigger", &Collider2D::m_bIsTrigger)
                    .Field("offset", &Collider2D::m_vOffset)
                    .Field("friction", &Collider2D::m_fFriction)
                    .Field("bounciness", &Collider2D::m_fBounciness)
                    .Field("density", &Collider2D::m_fDensity)
                    .Field("group", &Collider2D::m_iGroup);
            })
TS_REGISTER(CircleCollider2D, Collider2D,
            [](TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::m_fRadius); })
TS_REGISTER(BoxCollider2D, Collider2D,
            [](TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::m_vSize); })
TS_REGISTER(
    CapsuleCollider2D, Collider2D,
    [](TypeBuilder<CapsuleCollider2D>& t)
    { t.Field("size", &CapsuleCollider2D::m_vSize).Field("horizontal", &CapsuleCollider2D::m_bHorizontal); })
TS_REGISTER(PolygonCollider2D, Collider2D,
            [](TypeBuilder<PolygonCollider2D>& t) { t.Field("points", &PolygonCollider2D::m_Points); })
TS_REGISTER(EdgeCollider2D, Collider2D,
            [](TypeBuilder<EdgeCollider2D>& t) { t.Field("points", &EdgeCollider2D::m_Points); })

namespace
{
// Turns a point by `angle` degrees about the collider's origin, then moves it to `center`; both
// are in the body's frame.
b2Vec2 Place(Vector2 local, Vector2 center, float angle)
{
    Vector2 r = Mathf::Rotate(local, angle);
    return {center.x + r.x, center.y + r.y};
}

float Abs(float v)
{
    return std::fabs(v);
}
} // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable()
{
    CreateFixture();
}

void Collider2D::OnDisable()
{
    DestroyFixture();
    if (PhysicsWorld* world = PhysicsWorld::Current())
    {
        world->Dispatch(); // trigger exits of what we overlapped
    }
}

void Collider2D::OnDestroy()
{
    DestroyFixture();
    if (PhysicsWorld* world = PhysicsWorld::Current())
    {
        world->Dispatch();
    }
}

void Collider2D::SetTrigger(bool trigger)
{
    // The sensor flag is read only when a fixture is made, hence the rebuild.
    m_bIsTrigger = trigger;
    Refresh();
}

void Collider2D::Refresh()
{
    // A collider that is off has no fixture to rebuild; OnEnable will read the new values.
    if (!IsActiveAndEnabled())
    {
        return;
    }
    DestroyFixture();
    CreateFixture();
    if (PhysicsWorld* world = PhysicsWorld::Current())
    {
        world->Dispatch();
    }
}

void Collider2D::CreateFixture()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    // Existing fixtures end the call here, so enabling twice does not put the shape in the world
    // twice.
    if (world == nullptr || !m_fixtures.empty())
    {
        return;
    }
    Node* node = GetNode();
    m_attached = node->GetComponentInParent<Rigidbody2D>();
    b2Body* body = nullptr;
    Vector2 center;
    float angle = 0.0f;
    const Vector3 scale3 = node->LossyScale();
    const Vector2 scale{scale3.x, scale3.y};
    const Vector3 worldPos = node->Position();
    const float worldAngle = node->EulerAngles().z;
    if (m_attached != nullptr)
    {
        body = m_attached->EnsureBody();
        Node* bodyNode = m_attached->GetNode();
        const Vector3 bp = bodyNode->Position();
        const float ba = bodyNode->EulerAngles().z;
        // The world offset is turned back by the body's angle, since Box2D wants shapes in the
        // body's own frame. With the body at (2, 0) turned 90 degrees and the collider at (2, 3),
        // the offset (0, 3) becomes (3, 0).
        center = Mathf::Rotate({worldPos.x - bp.x, worldPos.y - bp.y}, -ba);
        angle = worldAngle - ba;
    }
    else
    {
        // The static body takes the node's own position and angle, so `center` and `angle` stay
        // zero and only m_vOffset shifts the shape.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(worldPos.x, worldPos.y);
        def.angle = worldAngle * Mathf::Deg2Rad;
        def.userData.pointer = PackId(node->GetId());
        m_ownBody = world->World().CreateBody(&def);
        body = m_ownBody;
    }
    if (body == nullptr)
    {
        return;
    }
    // The offset is in the collider node's own (scaled, rotated) frame.
    center = center + Mathf::Rotate(Vector2::Scale(m_vOffset, scale), angle);

    // Each shape becomes a fixture as it is built (Box2D keeps its own copy): nothing on the heap.
    class ToFixtures : public ShapeSink
    {
      public:
        ToFixtures(Collider2D& collider, b2Body& body) : m_collider(collider), m_body(body) {}
        void Add(const b2Shape& shape) override
        {
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = m_collider.m_bIsTrigger;
            fd.friction = m_collider.m_fFriction;
            fd.restitution = m_collider.m_fBounciness;
            fd.density = m_collider.m_fDensity;
            // Box2D holds the group in 16 bits, so m_iGroup has to lie between -32768 and 32767 to
            // arrive unchanged.
            fd.filter.groupIndex = static_cast<int16_t>(m_collider.m_iGroup);
            fd.userData.pointer = PackId(m_collider.GetId());
            m_collider.m_fixtures.push_back(m_body.CreateFixture(&fd));
        }

      private:
        Collider2D& m_collider;
        b2Body& m_body;
    };
    ToFixtures sink(*this, *body);
    BuildShapes(scale, center, angle, sink);
    if (m_attached != nullptr)
    {
        // Box2D has just worked the mass out if a fixture with density was made.
        m_attached->ApplyMass(!m_fixtures.empty() && m_fDensity > 0.0f);
    }
}

void Collider2D::DestroyFixture()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    // With no world there is nothing to call into, so the pointers are only forgotten.
    if (world == nullptr)
    {
        m_fixtures.clear();
        m_ownBody = nullptr;
        return;
    }
    if (m_ownBody != nullptr)
    {
        // Destroying a body destroys its fixtures with it, so they must not be destroyed one by
        // one as well.
        world->World().DestroyBody(m_ownBody); // ends contacts, so exits are queued
        m_ownBody = nullptr;
        m_fixtures.clear();
        return;
    }
    if (m_attached != nullptr && m_attached->Body() != nullptr)
    {
        for (b2Fixture* f : m_fixtures)
        {
            m_attached->Body()->DestroyFixture(f);
        }
        // Each destroyed fixture has Box2D work the mass out again.
        m_attached->ApplyMass(!m_fixtures.empty());
    }
    // Cleared only after ApplyMass, whose argument above tells from this list whether any fixture
    // was destroyed.
    m_fixtures.clear();
    m_attached = nullptr;
}

void CircleCollider2D::SetRadius(float r)
{
    m_fRadius = r;
    Refresh();
}

void CircleCollider2D::BuildShapes(Vector2 scale, Vector2 center, float, ShapeSink& out) const
{
    b2CircleShape s;
    // A circle cannot be stretched, so the larger axis decides: radius 0.5 at scale (2, -1) gives
    // 1. Abs keeps a mirrored node's radius positive, and the floor keeps a zero scale from making
    // an empty shape.
    s.m_radius = std::max(0.001f, m_fRadius * std::max(Abs(scale.x), Abs(scale.y)));
    s.m_p = {center.x, center.y};
    out.Add(s);
}

void BoxCollider2D::SetSize(Vector2 size)
{
    m_vSize = size;
    Refresh();
}

void BoxCollider2D::BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const
{
    b2PolygonShape s;
    // SetAsBox takes half sizes: a 1 x 1 box at scale (2, 3) gives 1 and 1.5.
    const float hx = std::max(0.001f, Abs(m_vSize.x * scale.x) * 0.5f);
    const float hy = std::max(0.001f, Abs(m_vSize.y * scale.y) * 0.5f);
    s.SetAsBox(hx, hy, {center.x, center.y}, angle * Mathf::Deg2Rad);
    out.Add(s);
}

void CapsuleCollider2D::BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const
{
    float w = std::max(0.002f, Abs(m_vSize.x * scale.x));
    float h = std::max(0.002f, Abs(m_vSize.y * scale.y));
    if (m_bHorizontal)
    {
        // After the swap w is the thickness and h the length: a horizontal 1 x 0.5 capsule becomes
        // w = 0.5, h = 1, turned by 90 degrees.
        std::swap(w, h);
    }
    // A vertical capsule of width w and height h, turned when horizontal.
    const float r = w * 0.5f;
    // The length of the box between the two round ends. For 0.5 x 1, r is 0.25 and this is 0.5, so
    // the circles sit at +0.25 and -0.25 and the whole reaches 0.5 each way. When w is at least h
    // it is 0: the box is left out and both circles lie on the centre.
    const float straight = std::max(0.0f, h - w);
    const float turn = angle + (m_bHorizontal ? 90.0f : 0.0f);
    if (straight > 0.0f)
    {
        b2PolygonShape box;
        box.SetAsBox(r, straight * 0.5f, {center.x, center.y}, turn * Mathf::Deg2Rad);
        out.Add(box);
    }
    for (float sign : {1.0f, -1.0f})
    {
        b2CircleShape c;
        c.m_radius = r;
        c.m_p = Place({0.0f, sign * straight * 0.5f}, center, turn);
        out.Add(c);
    }
}

void PolygonCollider2D::BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const
{
    // Checked before the copy below, because pts has room for b2_maxPolygonVertices points and no
    // more. A refused outline adds no shape, so IsInWorld() stays false.
    if (m_Points.size() < 3 || m_Points.size() > b2_maxPolygonVertices)
    {
        Debug::LogError("PolygonCollider2D on " + GetNode()->Name() + ": needs 3 to 8 points");
        return;
    }
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < m_Points.size(); ++i)
    {
        pts[i] = Place(Vector2::Scale(m_Points[i], scale), center, angle);
    }
    // Box2D asserts on outlines that weld down to a line; refuse those ourselves.
    bool spread = false;
    // Looks for one triple that makes a real triangle: the cross product is twice its area, and
    // each side must be longer than b2_linearSlop, the distance at which points count as one. (0,
    // 0), (1, 0), (2, 0) gives 0 and is refused; (0, 0), (1, 0), (0, 1) gives 1 and passes.
    for (size_t i = 0; i < m_Points.size() && !spread; ++i)
    {
        for (size_t j = i + 1; j < m_Points.size() && !spread; ++j)
        {
            for (size_t k = j + 1; k < m_Points.size() && !spread; ++k)
            {
                b2Vec2 a = pts[j] - pts[i];
                b2Vec2 b = pts[k] - pts[i];
                spread = std::fabs(b2Cross(a, b)) > 1e-4f && a.Length() > b2_linearSlop &&
                         b.Length() > b2_linearSlop && (pts[k] - pts[j]).Length() > b2_linearSlop;
            }
        }
    }
    if (!spread)
    {
        Debug::LogError("PolygonCollider2D on " + GetNode()->Name() + ": the points do not enclose an area");
        return;
    }
    b2PolygonShape s;
    // Set builds the convex hull of the points, so either winding works and a point inside the
    // hull is lost.
    s.Set(pts, static_cast<int32>(m_Points.size()));
    out.Add(s);
}

void EdgeCollider2D::BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const
{
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list. Four points
    // give three edges, and fewer than two give none. The chain is not closed: a loop has to
    // repeat its first point at the end.
    for (size_t i = 0; i + 1 < m_Points.size(); ++i)
    {
        b2EdgeShape e;
        e.SetTwoSided(Place(Vector2::Scale(m_Points[i], scale), center, angle),
                      Place(Vector2::Scale(m_Points[i + 1], scale), center, angle));
        out.Add(e);
    }
}
