/*
 * Lets the pointer move and turn editor copies. AttachTo spreads managers over a copy's nodes, all
 * with the root as m_Target, so a press, drag or turn on any part acts on the whole copy. The copy
 * pressed last is shared by all managers.
 */
#include "editor/ToolObjectManager.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Node.h"

#include <cmath>
#include <vector>

TS_REGISTER(ToolObjectManager, Behaviour,
            [](TypeBuilder<ToolObjectManager>& t)
            { t.Field("m_Rot", &ToolObjectManager::m_Rot).Field("m_Target", &ToolObjectManager::m_Target); })

namespace
{
// A handle, not a plain pointer, because a copy can be destroyed while it is remembered here.
Handle<Node> g_lastTouched;

bool PointerWorld(Vector2& out)
{
    const Camera* cam = Camera::Main();
    if (cam == nullptr)
    {
        return false;
    }
    // The first touch wins over the mouse position.
    const Vector2 screen = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
    out = cam->ScreenToWorldPoint(screen);
    return true;
}

void AttachHere(Node& node, Node& root)
{
    if (node.GetComponent<Collider2D>() != nullptr && node.GetComponent<ToolObjectManager>() == nullptr)
    {
        node.AddComponent<ToolObjectManager>()->m_Target = &root;
    }
    // Children are visited even when this node already has a manager.
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        AttachHere(*node.Child(i), root);
    }
}
} // namespace

void ToolObjectManager::AttachTo(Node& copy)
{
    // The root gets its manager even without a collider; AttachHere then finds it and adds no
    // second one.
    if (copy.GetComponent<ToolObjectManager>() == nullptr)
    {
        copy.AddComponent<ToolObjectManager>()->m_Target = &copy;
    }
    AttachHere(copy, copy);
}

Node* ToolObjectManager::LastTouched()
{
    return g_lastTouched.Get();
}

void ToolObjectManager::OnMouseDown()
{
    g_lastTouched = Handle<Node>(Target());
}

Node* ToolObjectManager::Target() const
{
    return m_Target != nullptr ? m_Target : GetNode();
}

void ToolObjectManager::OnMouseDrag()
{
    Vector2 p;
    if (!PointerWorld(p))
    {
        return;
    }
    Node* target = Target();
    target->SetPosition({p.x, p.y, target->Position().z});
}

void ToolObjectManager::OnMouseOver()
{
    Node* target = Target();
    Vector2 p;
    // PointerWorld comes last, so p is filled whenever the code below runs.
    if (!Input::GetMouseButton(1) || !target->CompareTag("Obstruction Object") || !PointerWorld(p))
    {
        return;
    }
    const Vector3 at = target->Position();
    const float dx = p.x - at.x;
    const float dy = p.y - at.y;
    // The factor turns radians into degrees: a pointer one unit right and one up gives 45.
    m_Rot = {0.0f, 0.0f, std::atan2(dy, dx) * 57.29578f};
    target->SetEulerAngles(m_Rot);
}
