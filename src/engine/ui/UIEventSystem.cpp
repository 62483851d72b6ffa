#include "engine/ui/UIEventSystem.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"

#include <optional>

namespace
{
Handle<Node> g_hover;
Handle<Node> g_pressed;
bool g_wasDown = false;
Vector2 g_pressPos;
Vector2 g_lastPos;
bool g_overUI = false;
bool g_dirty = true; // first frame, and the frame after a touch ends

// The last hit test's answer: most touch frames hold a still finger over a UI that did not change.
struct KeptHit
{
    bool valid = false;
    Vector2 pos;
    unsigned treeVersion = 0;
    int screenWidth = 0; // the canvases' scale follows the screen
    int screenHeight = 0;
    Node* hit = nullptr; // freeing a node changes the version, so these cannot dangle while valid
    Node* target = nullptr;
};
KeptHit g_kept;
UIEventSystem::StaleHitReport g_staleReport = nullptr;

bool TakesHits(const Node& n)
{
    if (const UIImage* img = n.GetComponent<UIImage>();
        img != nullptr && img->Enabled() && img->m_bRaycastTarget)
    {
        return true;
    }
    const UIText* txt = n.GetComponent<UIText>();
    return txt != nullptr && txt->Enabled() && txt->m_bRaycastTarget;
}

// Where a node lies, worked out only when something asks: most UI nodes take no hits and
// clip nothing, and their placement matters only to a descendant that does.
struct LazyPlacement
{
    const Node* node = nullptr;
    const UIRect* rect = nullptr;
    const LazyPlacement* parent = nullptr;
    mutable std::optional<UIRect::Placement> placed;

    const UIRect::Placement& Get() const
    {
        if (!placed)
        {
            placed = UIRect::PlaceIn(node, rect, parent->Get());
        }
        return *placed;
    }
};

// What one hit test carries down a canvas's tree.
struct Walk
{
    Vector2 screen;
    Node* best = nullptr; // the last hit found is the topmost
    float factor = 1.0f;  // the canvas's scale from canvas units to pixels
    // The whole canvas: children of a node without a rectangle are laid out in it.
    const LazyPlacement* whole = nullptr;

    bool OnScreen(const CanvasRect& r) const
    {
        return CanvasRect{r.min * factor, r.max * factor}.Contains(screen);
    }
};

void Search(Walk& walk, Node& n, const UIRect* rect, bool hits, const LazyPlacement& inherited);

// Depth first in drawing order: n (active, not destroyed, lying at `placed`), then its children.
// `rect` is n's rectangle and `hits` whether it takes hits (only a node with a rectangle does).
// Each node is placed once from its parent (UIRect::Rect() step by step, without climbing the
// chain for every node: hit tests run on every touch frame).
void Visit(Walk& w, Node& n, const UIRect* rect, bool hits, const LazyPlacement& placed)
{
    if (rect != nullptr)
    {
        if (const UIScrollView* sv = n.GetComponent<UIScrollView>();
            sv != nullptr && sv->m_bClip && !w.OnScreen(placed.Get().rect))
        {
            return; // nothing below is visible at this point
        }
        if (hits && w.OnScreen(placed.Get().rect))
        {
            w.best = &n;
        }
    }
    const LazyPlacement& forChildren = rect != nullptr ? placed : *w.whole;
    const size_t children = n.ChildCount();
    for (size_t i = 0; i < children; ++i)
    {
        // Checked here, not in the call: a UI tree holds many hidden windows and parts, and many
        // leaves (icons, labels) that take no hits.
        Node* child = n.Child(i);
        if (!child->ActiveInHierarchy() || child->IsDestroyed())
        {
            continue;
        }
        const UIRect* childRect = child->GetComponent<UIRect>();
        const bool childHits = childRect != nullptr && TakesHits(*child);
        if (childHits || child->ChildCount() > 0)
        {
            Search(w, *child, childRect, childHits, forChildren);
        }
    }
}

// A node with a canvas of its own: its tree in that canvas's units.
[[gnu::noinline]] void SearchCanvas(Walk& outer, Node& n, const Canvas& own, const UIRect* rect, bool hits)
{
    Walk w;
    w.screen = outer.screen;
    w.best = outer.best;
    w.factor = own.ScaleFactor();
    LazyPlacement whole;
    whole.placed = UIRect::Placement{{{0.0f, 0.0f}, own.Size()}, {1.0f, 1.0f}};
    w.whole = &whole;
    Visit(w, n, rect, hits, whole);
    outer.best = w.best;
}

void Search(Walk& walk, Node& n, const UIRect* rect, bool hits, const LazyPlacement& inherited)
{
    if (const Canvas* own = n.GetComponent<Canvas>(); own != nullptr)
    {
        SearchCanvas(walk, n, *own, rect, hits);
        return;
    }
    LazyPlacement placed;
    placed.node = &n;
    placed.rect = rect;
    placed.parent = &inherited;
    Visit(walk, n, rect, hits, placed);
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
    Walk walk;
    walk.screen = screen;
    for (Canvas* c : Canvas::All())
    {
        if (c->IsActiveAndEnabled() && !c->GetNode()->IsDestroyed())
        {
            Node& root = *c->GetNode();
            const UIRect* rect = root.GetComponent<UIRect>();
            SearchCanvas(walk, root, *c, rect, rect != nullptr && TakesHits(root));
        }
    }
    return walk.best;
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
    g_kept = {};
}

void SetKeptHitCheck(StaleHitReport report)
{
    g_staleReport = report;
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
    Node* hit = nullptr;
    Node* target = nullptr;
    if (g_kept.valid && g_kept.pos == pos && g_kept.treeVersion == Node::UITreeVersion() &&
        g_kept.screenWidth == Screen::Width() && g_kept.screenHeight == Screen::Height())
    {
        hit = g_kept.hit;
        target = g_kept.target;
        if (g_staleReport != nullptr)
        {
            if (Node* fresh = HitTest(pos); fresh != hit || Handler(fresh) != target)
            {
                g_staleReport(pos, hit, fresh);
            }
        }
    }
    else
    {
        hit = HitTest(pos);
        target = Handler(hit);
        g_kept = {true, pos, Node::UITreeVersion(), Screen::Width(), Screen::Height(), hit, target};
    }
    g_overUI = hit != nullptr;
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
