#include "engine/ui/UIEventSystem.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"

namespace
{
Handle<Node> g_hover;
Handle<Node> g_pressed;
bool g_wasDown = false;
Vector2 g_pressPos;
Vector2 g_lastPos;
bool g_overUI = false;
bool g_dirty = true; // first frame, and the frame after a touch ends

bool TakesHits(const Node& n)
{
    if (const UIImage* img = n.GetComponent<UIImage>();
        img != nullptr && img->Enabled() && img->m_bRaycastTarget)
    {
        return true;
    }
    if (const UIText* txt = n.GetComponent<UIText>();
        txt != nullptr && txt->Enabled() && txt->m_bRaycastTarget)
    {
        return true;
    }
    return false;
}

// Where a node lies, worked out only when something asks: most UI nodes take no hits and
// clip nothing, and their placement matters only to a descendant that does.
struct LazyPlacement
{
    const Node* node = nullptr;
    const LazyPlacement* parent = nullptr; // null: `placed` is given
    mutable bool done = false;
    mutable UIRect::Placement placed;

    const UIRect::Placement& Get() const
    {
        if (!done)
        {
            placed = UIRect::PlaceIn(node, parent->Get());
            done = true;
        }
        return placed;
    }
};

// Depth first in drawing order; the last hit found is the topmost. `n` is active and not destroyed.
// `inherited` is the placement n's parent hands its children (UIRect::Rect() step by step, but
// each node placed once from its parent instead of climbing the chain for every node: hit tests
// run on every touch frame); `canvas` the nearest canvas and `factor` its scale from canvas units to pixels.
void Search(Node& n, Vector2 screen, Node*& best, const CanvasRect* clip, const LazyPlacement& inherited,
            const Canvas* canvas, float factor)
{
    LazyPlacement placed;
    placed.node = &n;
    const Canvas* own = n.GetComponent<Canvas>();
    if (own != nullptr)
    {
        canvas = own;
        factor = own->ScaleFactor();
        placed.placed.rect = {{0.0f, 0.0f}, own->Size()};
        placed.done = true;
    }
    else
    {
        placed.parent = &inherited;
    }
    const UIRect* rect = n.GetComponent<UIRect>();

    CanvasRect clipHere;
    if (rect != nullptr)
    {
        if (const UIScrollView* sv = n.GetComponent<UIScrollView>(); sv != nullptr && sv->m_bClip)
        {
            const CanvasRect& r = placed.Get().rect;
            clipHere = {r.min * factor, r.max * factor};
            if (!clipHere.Contains(screen))
            {
                return; // nothing below is visible at this point
            }
            clip = &clipHere;
        }
        if (TakesHits(n))
        {
            const CanvasRect& r = placed.Get().rect;
            if (CanvasRect{r.min * factor, r.max * factor}.Contains(screen))
            {
                best = &n;
            }
        }
    }
    const size_t children = n.ChildCount();
    if (children == 0)
    {
        return;
    }
    // Children of a node without a rectangle are laid out in the whole canvas.
    LazyPlacement whole;
    const LazyPlacement* forChildren = &placed;
    if (rect == nullptr && own == nullptr)
    {
        whole.node = &n;
        whole.placed = {{{0.0f, 0.0f}, canvas->Size()}, {1.0f, 1.0f}};
        whole.done = true;
        forChildren = &whole;
    }
    for (size_t i = 0; i < children; ++i)
    {
        // Checked here, not in the call: a UI tree holds many hidden windows and parts.
        if (Node* child = n.Child(i); child->ActiveInHierarchy() && !child->IsDestroyed())
        {
            Search(*child, screen, best, clip, *forChildren, canvas, factor);
        }
    }
}

// The node whose behaviours get the event: the hit node or its nearest ancestor that handles pointers.
Node* Handler(Node* n)
{
    for (; n != nullptr; n = n->Parent())
    {
        for (size_t i = 0; i < n->BehaviourCount(); ++i)
        {
            const Behaviour* b = n->BehaviourAt(i);
            if (!b->IsDestroyed() && b->HandlesPointer())
            {
                return n;
            }
        }
    }
    return nullptr;
}

template <class F> void Send(Node* n, F&& call)
{
    if (n == nullptr)
    {
        return;
    }
    Handle<Node> keep(n);
    for (size_t i = 0; keep && i < n->BehaviourCount(); ++i)
    {
        Behaviour* b = n->BehaviourAt(i);
        if (!b->IsDestroyed() && b->Enabled())
        {
            call(*b);
        }
    }
}
} // namespace

namespace UIEventSystem
{
Node* HitTest(Vector2 screen)
{
    Node* best = nullptr;
    for (Canvas* c : Canvas::All())
    {
        if (c->IsActiveAndEnabled())
        {
            LazyPlacement top;
            top.done = true;
            if (!c->GetNode()->IsDestroyed())
            {
                Search(*c->GetNode(), screen, best, nullptr, top, c, c->ScaleFactor());
            }
        }
    }
    return best;
}

bool IsPointerOverUI()
{
    return g_overUI;
}

void Reset()
{
    g_hover.Reset();
    g_pressed.Reset();
    g_wasDown = false;
    g_overUI = false;
    g_dirty = true;
}

void Process(Scene&)
{
    const bool touching = Input::TouchCount() > 0;
    const Touch& t = Input::GetTouch(0);
    const Vector2 pos = touching ? t.position : Input::MousePosition();
    const bool down = touching && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    const bool began = touching && t.phase == TouchPhase::Began;
    const bool released = touching && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);

    // Nothing moved and nothing pressed: the answer is the same as last frame.
    if (!touching && !g_wasDown && pos == g_lastPos && !g_dirty)
    {
        return;
    }
    g_dirty = touching;
    Node* hit = HitTest(pos);
    g_overUI = hit != nullptr;
    Node* target = Handler(hit);
    PointerEvent e{pos, pos - g_lastPos, g_pressPos};

    if (target != g_hover.Get())
    {
        Send(g_hover.Get(), [&](Behaviour& b) { b.OnPointerExit(e); });
        g_hover = Handle<Node>(target);
        Send(target, [&](Behaviour& b) { b.OnPointerEnter(e); });
    }
    if (began)
    {
        g_pressPos = pos;
        e.pressPosition = pos;
        e.delta = {};
        g_pressed = Handle<Node>(target);
        Send(target, [&](Behaviour& b) { b.OnPointerDown(e); });
    }
    else if (down && g_wasDown && e.delta.SqrMagnitude() > 0.0f)
    {
        Send(g_pressed.Get(), [&](Behaviour& b) { b.OnDrag(e); });
    }
    if (released)
    {
        Node* pressed = g_pressed.Get();
        Send(pressed, [&](Behaviour& b) { b.OnPointerUp(e); });
        if (pressed != nullptr && pressed == target && t.phase == TouchPhase::Ended)
        {
            Send(pressed, [&](Behaviour& b) { b.OnPointerClick(e); });
        }
        g_pressed.Reset();
    }
    g_wasDown = down;
    g_lastPos = pos;
}
} // namespace UIEventSystem
