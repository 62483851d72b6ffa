/*
 * Examines an edited stage and returns a list of faults, leaving the layout as it is. Check first
 * tests playability and templates, then overlaps, reach of the targets, thin walls and places off
 * the map. Shapes come from the physics world: Pieces matches each fixture to the entry whose copy
 * owns it, and the geometry tests work from that list, so the copies need their bodies in the
 * scene when Check is called. FullPowerLaunch supplies the speed and gravity that both the reach
 * test and SkipDistance reckon with.
 */
#include "editor/StageLint.h"

#include "editor/EditorCopies.h"
#include "editor/StageLayout.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace StageLint
{
namespace
{
// Deeper than this, two bodies are in each other (resting contact is a few thousandths).
constexpr float kOverlapDepth = 0.05f;

// One fixture of an entry's copy. An entry can have several, and so can a single collider, so a
// test that speaks of entries or colliders has to gather over pieces. The pointers are borrowed
// from the physics world and the scene, and hold only while those bodies and colliders exist.
struct Piece
{
    int entry = -1;
    b2Fixture* fixture = nullptr;
    const Collider2D* collider = nullptr;
};

// `e` must be null or point into m_Entries; null becomes -1.
int IndexOf(const StageLayout& layout, const StageLayout::Entry* e)
{
    return e == nullptr ? -1 : static_cast<int>(e - layout.m_Entries.data());
}

std::vector<Piece> Pieces(const StageLayout& layout, Scene& scene)
{
    std::vector<Piece> out;
    PhysicsWorld* world = scene.Physics2D();
    // Without a physics world the list is empty, and the overlap and thin wall tests then find
    // nothing.
    if (world == nullptr)
    {
        return out;
    }
    for (b2Body* b = world->World().GetBodyList(); b != nullptr; b = b->GetNext())
    {
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
        {
            // The user data holds a packed object id. FindAlive gives null when it finds no living
            // object, and such a fixture is skipped like those of nodes outside the layout.
            auto* c = static_cast<Collider2D*>(Object::FindAlive(UnpackId(f->GetUserData().pointer)));
            const int entry = c != nullptr ? IndexOf(layout, layout.EntryOf(c->GetNode())) : -1;
            if (entry >= 0)
            {
                out.push_back({entry, f, c});
            }
        }
    }
    return out;
}

// How deep two fixtures are in each other (0 when apart or touching).
float Depth(b2Fixture* a, b2Fixture* b)
{
    const b2Transform& ta = a->GetBody()->GetTransform();
    const b2Transform& tb = b->GetBody()->GetTransform();
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    // Box2D tests a polygon against a circle but not the other way round, so a circle given first
    // is swapped. The second call has the polygon first and does not swap again.
    if (sb->GetType() == b2Shape::e_polygon && sa->GetType() == b2Shape::e_circle)
    {
        return Depth(b, a);
    }
    b2Manifold m;
    // Shape pairs that no branch below handles, such as those with an edge, leave the count at 0
    // and so count as apart.
    m.pointCount = 0;
    if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_circle)
    {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), ta, static_cast<const b2CircleShape*>(sb),
                         tb);
    }
    else if (sa->GetType() == b2Shape::e_polygon && sb->GetType() == b2Shape::e_circle)
    {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), ta,
                                  static_cast<const b2CircleShape*>(sb), tb);
    }
    else if (sa->GetType() == b2Shape::e_polygon && sb->GetType() == b2Shape::e_polygon)
    {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), ta,
                          static_cast<const b2PolygonShape*>(sb), tb);
    }
    if (m.pointCount == 0)
    {
        return 0.0f;
    }
    b2WorldManifold wm;
    // The manifold is in local coordinates. The world form takes in the shapes' radii and gives a
    // separation for each contact point, negative where the shapes are inside each other.
    wm.Initialize(&m, ta, sa->m_radius, tb, sb->m_radius);
    // Starting at 0 ignores gaps: separations of -0.12 and 0.01 give a depth of 0.12, while 0.01
    // alone gives 0.
    float deepest = 0.0f;
    for (int i = 0; i < m.pointCount; ++i)
    {
        deepest = std::min(deepest, wm.separations[i]);
    }
    return -deepest;
}

// The narrowest width of a shape, in its own frame.
float Thickness(const b2Shape& shape)
{
    if (shape.GetType() == b2Shape::e_circle)
    {
        return 2.0f * shape.m_radius;
    }
    // Other shapes, such as edges, count as having no width at all.
    if (shape.GetType() != b2Shape::e_polygon)
    {
        return 0.0f;
    }
    const auto& p = static_cast<const b2PolygonShape&>(shape);
    float thinnest = INFINITY;
    // For each side, the vertex farthest back along that side's outward normal gives the width
    // across it, and the smallest such width is the thickness. A box of 4 x 0.5 has widths 4 and
    // 0.5, so the result is 0.5.
    for (int i = 0; i < p.m_count; ++i)
    {
        float width = 0.0f;
        for (int j = 0; j < p.m_count; ++j)
        {
            width = std::max(width, b2Dot(p.m_vertices[i] - p.m_vertices[j], p.m_normals[i]));
        }
        thinnest = std::min(thinnest, width);
    }
    return thinnest;
}

// A missing template, a missing field and a value that is not a number all give the fallback.
float NumberField(const NodeTemplate* tmpl, const char* type, const char* field, float fallback)
{
    const nlohmann::json* v = tmpl != nullptr ? EditorCopies::FieldOf(*tmpl, type, field) : nullptr;
    return v != nullptr && v->is_number() ? v->get<float>() : fallback;
}

// The closest thing of the layout an arc segment hits: solid pieces, and the targets' zones too.
class FirstHit : public b2RayCastCallback
{
  public:
    FirstHit(const std::map<b2Fixture*, int>& owners, const StageLayout& layout)
        : m_owners(owners), m_layout(layout)
    {
    }
    // Box2D reports the fixtures along a ray in no set order. Returning the fraction cuts the ray
    // off at this hit, so whatever is reported later is no farther away and the last entry stored
    // is the closest. Returning -1 passes over the fixture and leaves the ray as it is.
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override
    {
        const auto it = m_owners.find(fixture);
        if (it == m_owners.end())
        {
            return -1.0f; // not the layout's (the test ball, a tried-out copy): look through it
        }
        const bool target = m_layout.m_Entries[static_cast<size_t>(it->second)].record.m_eObjectType ==
                            ObjectType::GoalInObject;
        if (fixture->IsSensor() && !target)
        {
            return -1.0f;
        }
        entry = it->second;
        return fraction;
    }
    // Stays -1 when the segment hits nothing that counts.
    int entry = -1;

  private:
    const std::map<b2Fixture*, int>& m_owners;
    const StageLayout& m_layout;
};

// Tries shots at each whole angle from 0 to 90 and at powers from 5 to 100 percent in steps of 5,
// up to 91 x 20 = 1820 of them, and follows each flight as a chain of short ray casts. A target is
// reached when it is the first thing a flight hits, so one hidden behind another needs a different
// shot. The ball is treated as a point and the pieces as standing still, which makes the result an
// estimate.
void CheckReach(const StageLayout& layout, Scene& scene, const std::vector<Piece>& pieces,
                std::vector<Fault>& out)
{
    std::set<int> targets;
    const Node* launcher = nullptr;
    for (size_t i = 0; i < layout.m_Entries.size(); ++i)
    {
        const StageLayout::Entry& e = layout.m_Entries[i];
        // A target without a copy has no fixture to hit, and Check has already reported its
        // missing template.
        if (e.record.m_eObjectType == ObjectType::GoalInObject && e.copy)
        {
            targets.insert(static_cast<int>(i));
        }
        // The first launcher with a copy does the shooting; later ones are passed over.
        if (e.record.m_eObjectType == ObjectType::Cannon && launcher == nullptr)
        {
            launcher = e.copy.Get();
        }
    }
    const Node* barrel = launcher != nullptr ? launcher->Find("Barrel") : nullptr;
    const Node* muzzle = barrel != nullptr ? barrel->Find("Muzzle") : nullptr;
    // With no target, no muzzle or no physics world there is nothing to try, and no fault is
    // added.
    if (targets.empty() || muzzle == nullptr || scene.Physics2D() == nullptr)
    {
        return;
    }
    std::map<b2Fixture*, int> owners;
    for (const Piece& p : pieces)
    {
        owners[p.fixture] = p.entry;
    }
    const Launch launch = FullPowerLaunch();
    const Vector3 pivot3 = barrel->Position();
    const b2Vec2 pivot{pivot3.x, pivot3.y};
    const Vector3 m3 = muzzle->Position();
    // The distance from pivot to muzzle gives the muzzle's place at any angle without turning the
    // launcher's copy.
    const float reach = std::hypot(m3.x - pivot3.x, m3.y - pivot3.y);
    const float dt = Time::kFixedDeltaTime;
    const Vector2 lo = layout.MapMin();
    const Vector2 hi = layout.MapMax();
    std::set<int> reached;
    // Both loops stop once every target has been reached, so the full set of shots is flown only
    // when some target stays unreached until the end.
    for (int angle = 0; angle <= 90 && reached.size() < targets.size(); ++angle)
    {
        const float r = static_cast<float>(angle) * 0.017453292f;
        const b2Vec2 dir{std::cos(r), std::sin(r)};
        for (int power = 5; power <= 100 && reached.size() < targets.size(); power += 5)
        {
            b2Vec2 p = pivot + reach * dir;
            // Speed is proportional to power: if full power gives 20, then 40 percent gives 8.
            b2Vec2 v = (launch.speed * static_cast<float>(power) / 100.0f) * dir;
            // At most 400 steps, so a flight that neither hits anything nor leaves the map still
            // ends.
            for (int step = 0; step < 8 * 50; ++step)
            {
                // Velocity changes before position, the order in which Box2D moves a body; the
                // other order would give a slightly different arc.
                v.y -= launch.gravity * dt;
                const b2Vec2 next = p + dt * v;
                FirstHit hit(owners, layout);
                scene.Physics2D()->World().RayCast(&hit, p, next);
                if (hit.entry >= 0)
                {
                    if (targets.count(hit.entry) != 0)
                    {
                        reached.insert(hit.entry);
                    }
                    // Whatever is hit ends the flight, target or not, since bounces are not
                    // followed.
                    break;
                }
                p = next;
                // Tests the bottom and the sides with two units to spare, but not the top, because
                // a ball above the view still comes down.
                if (p.y < lo.y - 2.0f || p.x < lo.x - 2.0f || p.x > hi.x + 2.0f)
                {
                    break;
                }
            }
        }
    }
    for (int t : targets)
    {
        if (reached.count(t) == 0)
        {
            out.push_back(
                {Kind::Unreachable,
                 {t},
                 EntryName(layout, t) + ": no launch reaches it directly (bank shots: see the shot map)"});
        }
    }
}
} // namespace

float SkipDistance(const StageLayout& layout)
{
    // A ball moving d in a physics step is never found touching a wall thinner than d less its
    // diameter: it is on one side at one step and on the other at the next. The fastest ball is one
    // shot at full power that then falls the map's whole height; the smallest is the smallest skin.
    const Launch l = FullPowerLaunch();
    const float height = layout.MapMax().y - layout.MapMin().y;
    // With a launch speed of 16, gravity 9.81 and a height of 14.4, the fall adds sqrt(282.5),
    // about 16.8, for 32.8 in all. Plain addition gives more than sqrt(v^2 + 2gh) would, so the
    // limit lies on the high side.
    const float fastest = l.speed + std::sqrt(2.0f * l.gravity * height);
    float radius = 1e9f;
    for (const NodeTemplate* ball : Templates::LoadAll("Player/Ball"))
    {
        if (const nlohmann::json* r = EditorCopies::FieldOf(*ball, "CircleCollider2D", "radius");
            r != nullptr && r->is_number())
        {
            radius = std::min(radius, r->get<float>());
        }
    }
    // Still at its huge starting value, so no ball template gave a radius and a fixed one is used.
    if (radius > 1e8f)
    {
        radius = 0.3f;
    }
    // At a speed of 32.8, a step of 0.02 s and a radius of 0.3, the ball moves 0.656 and the limit
    // is 0.056. A result of 0 or less means that no wall is too thin, as widths are never
    // negative.
    return fastest * Time::kFixedDeltaTime - 2.0f * radius;
}

Launch FullPowerLaunch()
{
    // The push acts for one physics step: speed = force x step / mass.
    const NodeTemplate* launcher = Templates::Load("Player/Cannon/NormalLauncher");
    const NodeTemplate* ball = Templates::Load("Player/Ball/NormalBall");
    const float force = NumberField(launcher, "ConnonManager", "m_fForce", 4000.0f);
    const float mass = NumberField(ball, "Rigidbody2D", "mass", 5.0f);
    const float gravityScale = NumberField(ball, "BallMoveManager", "m_fGravity", 1.0f);
    Launch l;
    // With the fallback values and a step of 0.02 s this is 4000 x 0.02 / 5 = 16. The lower bound
    // on the mass prevents a division by zero.
    l.speed = force * Time::kFixedDeltaTime / std::max(mass, 1e-3f);
    l.gravity = 9.81f * gravityScale;
    if (const Scene* scene = Scene::Current(); scene != nullptr && scene->Physics2D() != nullptr)
    {
        // The world's gravity has a negative y when it pulls down, while Launch holds the pull as
        // a positive number, hence the sign. The 9.81 above stays only when there is no current
        // scene with physics.
        l.gravity = -scene->Physics2D()->Gravity().y * gravityScale;
    }
    return l;
}

// `index` must be a valid entry number, as it is not checked. It is part of the name so that two
// pieces from one template can be told apart, as in "LongFloor #3".
std::string EntryName(const StageLayout& layout, int index)
{
    const StageLayout::Entry& e = layout.m_Entries[static_cast<size_t>(index)];
    std::string name =
        e.record.m_eObjectType == ObjectType::Cannon ? std::string("Launcher") : e.record.ObjectName();
    if (name.empty())
    {
        name = "Entry";
    }
    return name + " #" + std::to_string(index);
}

std::vector<Fault> Check(const StageLayout& layout, Scene& scene)
{
    std::vector<Fault> out;
    // Has the places after dragging, and keeps the order of m_Entries, so an index into its list
    // is also an entry number. The test for places off the map relies on both.
    const MapData map = layout.ToMapData();
    if (const std::string why = map.CheckPlayable(); !why.empty())
    {
        out.push_back({Kind::Unplayable, {}, why});
    }
    for (size_t i = 0; i < layout.m_Entries.size(); ++i)
    {
        const StageLayout::Entry& e = layout.m_Entries[i];
        // TemplateName gives nothing for a Ball record, so having no copy is normal for it.
        if (!e.copy && e.record.m_eObjectType != ObjectType::Ball)
        {
            out.push_back({Kind::Unplayable,
                           {static_cast<int>(i)},
                           EntryName(layout, static_cast<int>(i)) + ": no template " +
                               StageLayout::TemplateName(e.record, layout.m_iTheme)});
        }
    }

    const std::vector<Piece> pieces = Pieces(layout, scene);
    // Overlaps: each pair of entries once, by its deepest pair of solid shapes. Floors are built
    // into each other and obstacles sit sunk into floors on purpose; what is wrong is a barrel or a
    // puzzle ball inside something (the physics shoves it out at the start) or two obstacles in one
    // another.
    const auto kindOf = [&](int entry)
    { return layout.m_Entries[static_cast<size_t>(entry)].record.m_eObjectType; };
    const auto loose = [](ObjectType k)
    { return k == ObjectType::GoalInObject || k == ObjectType::PuzzleObject; };
    std::map<std::pair<int, int>, float> depths;
    for (size_t a = 0; a < pieces.size(); ++a)
    {
        for (size_t b = a + 1; b < pieces.size(); ++b)
        {
            const Piece& pa = pieces[a];
            const Piece& pb = pieces[b];
            const ObjectType ka = kindOf(pa.entry);
            const ObjectType kb = kindOf(pb.entry);
            const bool matters = loose(ka) || loose(kb) ||
                                 (ka == ObjectType::ObstructionObject && kb == ObjectType::ObstructionObject);
            // Pairs within one entry are skipped, since the parts of a copy may lie in each other.
            // The bounding boxes are compared last, before the costlier Depth.
            if (!matters || pa.entry == pb.entry || pa.fixture->IsSensor() || pb.fixture->IsSensor() ||
                !b2TestOverlap(pa.fixture->GetAABB(0), pb.fixture->GetAABB(0)))
            {
                continue;
            }
            const float d = Depth(pa.fixture, pb.fixture);
            // The smaller number goes first, so entries 5 and 2 share the slot (2, 5) whichever
            // fixture comes up first. A new slot starts at 0.
            auto& deepest = depths[{std::min(pa.entry, pb.entry), std::max(pa.entry, pb.entry)}];
            deepest = std::max(deepest, d);
        }
    }
    for (const auto& [pair, depth] : depths)
    {
        if (depth > kOverlapDepth)
        {
            char by[32];
            std::snprintf(by, sizeof by, "%.2f", depth);
            out.push_back({Kind::Overlap,
                           {pair.first, pair.second},
                           EntryName(layout, pair.first) + " and " + EntryName(layout, pair.second) +
                               " overlap by " + by});
        }
    }

    CheckReach(layout, scene, pieces, out);

    // Thin walls: a collider's width is that of its widest part (a capsule is a box between two circles).
    const float skip = SkipDistance(layout);
    // Gathered by collider, not by entry, so a piece with one thick and one thin collider is still
    // reported for the thin one.
    std::map<const Collider2D*, std::pair<int, float>> widths;
    for (const Piece& p : pieces)
    {
        const ObjectType kind = kindOf(p.entry);
        if (p.fixture->IsSensor() || (kind != ObjectType::Floor && kind != ObjectType::ObstructionObject))
        {
            continue;
        }
        auto& w = widths.try_emplace(p.collider, p.entry, 0.0f).first->second;
        w.second = std::max(w.second, Thickness(*p.fixture->GetShape()));
    }
    std::set<int> thin;
    for (const auto& [collider, w] : widths)
    {
        // The insert fails for an entry that is already in the set, so a piece with several thin
        // colliders is reported once.
        if (w.second < skip && thin.insert(w.first).second)
        {
            char text[128];
            std::snprintf(text, sizeof text,
                          ": a wall %.2f thick, which the fastest ball can step over (under %.2f)", w.second,
                          skip);
            out.push_back({Kind::ThinWall, {w.first}, EntryName(layout, w.first) + text});
        }
    }

    // Out of bounds bars lie off the map on purpose: a floor with nothing solid is not looked at.
    std::set<int> solid;
    for (const Piece& p : pieces)
    {
        if (!p.fixture->IsSensor())
        {
            solid.insert(p.entry);
        }
    }
    const Vector2 lo = layout.MapMin();
    const Vector2 hi = layout.MapMax();
    for (size_t i = 0; i < map.m_ObjectParentList.size(); ++i)
    {
        const Vector2 p = map.m_ObjectParentList[i].ObjectPos();
        // A floor without a copy has no pieces either, so it is passed over here too; its missing
        // template is already in the list.
        if (map.m_ObjectParentList[i].m_eObjectType == ObjectType::Floor &&
            solid.count(static_cast<int>(i)) == 0)
        {
            continue;
        }
        // Tests the piece's position, not its outline, so one placed exactly on the border counts
        // as inside even if part of it sticks out.
        if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y)
        {
            char at[64];
            std::snprintf(at, sizeof at, ": at %.2f, %.2f, outside the map", p.x, p.y);
            out.push_back(
                {Kind::OutsideMap, {static_cast<int>(i)}, EntryName(layout, static_cast<int>(i)) + at});
        }
    }
    return out;
}
} // namespace StageLint
