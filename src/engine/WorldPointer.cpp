/*
 * Turns the first touch, or the mouse position when nothing touches, into mouse calls on the
 * behaviours of the node under it. Route looks that node up with a tiny physics query unless UI
 * covers the pointer. The node a press began on is kept in a handle, so drag and up go to it even
 * after the pointer has left its collider.
 */
#include "engine/WorldPointer.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/ui/UIEventSystem.h"

#include <box2d/box2d.h>

namespace
{
Handle<Node> g_pressed;
bool g_hoverTracking = false;

class PointQuery : public b2QueryCallback
{
  public:
    explicit PointQuery(b2Vec2 p) : m_point(p) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (fixture->TestPoint(m_point))
        {
            // The fixture carries a packed object id, not a pointer, so a collider that is no
            // longer alive gives null here and the query moves on.
            if (auto* c =
                    static_cast<Collider2D*>(Object::FindAlive(UnpackId(fixture->GetUserData().pointer))))
            {
                hit = c->GetNode();
                // Returning false ends the query: the first fixture reported that contains the
                // point wins, whatever is drawn on top.
                return false;
            }
        }
        return true;
    }
    Node* hit = nullptr;

  private:
    b2Vec2 m_point;
};

template <class F> void Send(Node* n, F&& call)
{
    if (n == nullptr)
    {
        return;
    }
    // The count is read again on each pass because a call may add or remove behaviours.
    for (size_t i = 0; i < n->BehaviourCount(); ++i)
    {
        Behaviour* b = n->BehaviourAt(i);
        if (!b->IsDestroyed() && b->Enabled())
        {
            call(*b);
        }
    }
}
} // namespace

namespace WorldPointer
{
void Reset()
{
    g_pressed.Reset();
    detail::listening = g_hoverTracking;
}
void TrackHover(bool on)
{
    g_hoverTracking = on;
    detail::listening = g_hoverTracking || static_cast<bool>(g_pressed.Id());
}

void detail::Route(Scene& scene)
{
    const bool touching = Input::TouchCount() > 0;
    if (!touching && !g_pressed && !g_hoverTracking)
    {
        // Hover over world objects only matters to whoever asked for it. A press whose node is
        // gone reaches nobody any more.
        g_pressed.Reset();
        detail::listening = false;
        return;
    }
    PhysicsWorld* world = scene.Physics2D();
    Camera* cam = Camera::Main();
    if (world == nullptr || cam == nullptr || world->BodyCount() == 0)
    {
        return;
    }
    const Touch& t = Input::GetTouch(0);
    const Vector2 screen = touching ? t.position : Input::MousePosition();
    Node* hit = nullptr;
    if (!UIEventSystem::IsPointerOverUI())
    {
        const Vector2 p = cam->ScreenToWorldPoint(screen);
        PointQuery q({p.x, p.y});
        b2AABB box;
        // The box only gathers candidates (x = 3 searches 2.999 to 3.001); TestPoint then decides
        // on the exact shape.
        box.lowerBound = {p.x - 0.001f, p.y - 0.001f};
        box.upperBound = {p.x + 0.001f, p.y + 0.001f};
        world->World().QueryAABB(&q, box);
        hit = q.hit;
    }
    Send(hit, [](Behaviour& b) { b.OnMouseOver(); });
    if (touching && t.phase == TouchPhase::Began)
    {
        // A press over UI or empty space stores no node, so its later drag and up reach nobody,
        // even if it slides onto a collider.
        g_pressed = Handle<Node>(hit);
        Send(hit, [](Behaviour& b) { b.OnMouseDown(); });
    }
    else if (touching && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary))
    {
        Send(g_pressed.Get(), [](Behaviour& b) { b.OnMouseDrag(); });
    }
    else if (touching && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
    {
        Send(g_pressed.Get(), [](Behaviour& b) { b.OnMouseUp(); });
        g_pressed.Reset();
    }
    detail::listening = g_hoverTracking || static_cast<bool>(g_pressed.Id());
}
} // namespace WorldPointer
