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

// What a full hit test found, for later hit tests while nothing in the UI tree changed
// (Node::UITreeVersion): every node that takes hits and every clip, in drawing order, with its
// rectangle on the screen. A point is then tested against these alone, exactly as the walk would.
// A rectangle moved (Node::UILayoutVersion) needs a new walk too.
struct HitOp
{
    CanvasRect screen;
    Node* node = nullptr; // null: a clip; what it holds follows up to `skipTo`
    ObjectId id;
    size_t skipTo = 0;
};
// A fixed room, so play frames never allocate; a bigger UI is walked in full every time.
constexpr size_t kMaxOps = 256;
struct HitOps
{
    HitOp ops[kMaxOps];
    size_t count = 0;
    bool overflow = false;

    // Where the next op goes, or null once the room is full.
    HitOp* Add()
    {
        if (count == kMaxOps)
        {
            overflow = true;
            return nullptr;
        }
        return &ops[count++];
    }
};
struct KeptTree
{
    bool valid = false; // the ops below stand for the tree as it is at `treeVersion`
    unsigned treeVersion = 0;
    unsigned layoutVersion = 0;
    int screenWidth = 0; // the canvases' scale follows the screen
    int screenHeight = 0;
    HitOps record;
    // The last answer, with where it was asked: most touch frames hold a still finger.
    bool answered = false;
    Vector2 pos;
    Node* hit = nullptr;
    Node* target = nullptr;
};
KeptTree g_kept;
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
    // When set, the walk notes what it passes for other points too: it looks under clips the point
    // is outside of (`clipped`) without taking hits there.
    HitOps* record = nullptr;
    bool clipped = false;

    CanvasRect Scaled(const CanvasRect& r) const { return {r.min * factor, r.max * factor}; }
    bool OnScreen(const CanvasRect& r) const { return Scaled(r).Contains(screen); }
};

void Search(Walk& walk, Node& n, const UIRect* rect, bool hits, const LazyPlacement& inherited);

// Depth first in drawing order: n (active, not destroyed, lying at `placed`), then its children.
// `rect` is n's rectangle and `hits` whether it takes hits (only a node with a rectangle does).
// Each node is placed once from its parent (UIRect::Rect() step by step, without climbing the
// chain for every node: hit tests run on every touch frame).
void Visit(Walk& w, Node& n, const UIRect* rect, bool hits, const LazyPlacement& placed)
{
    const bool wasClipped = w.clipped;
    size_t clipAt = SIZE_MAX;
    if (rect != nullptr)
    {
        if (const UIScrollView* sv = n.GetComponent<UIScrollView>(); sv != nullptr && sv->m_bClip)
        {
            const bool inside = w.OnScreen(placed.Get().rect);
            if (w.record == nullptr && !inside)
            {
                return; // nothing below is visible at this point
            }
            if (w.record != nullptr)
            {
                clipAt = w.record->count;
                if (HitOp* op = w.record->Add())
                {
                    *op = {w.Scaled(placed.Get().rect), nullptr, {}, 0};
                }
                w.clipped = w.clipped || !inside;
            }
        }
        if (hits)
        {
            if (w.record != nullptr)
            {
                if (HitOp* op = w.record->Add())
                {
                    *op = {w.Scaled(placed.Get().rect), &n, n.GetId(), 0};
                }
            }
            if (!w.clipped && w.OnScreen(placed.Get().rect))
            {
                w.best = &n;
            }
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
    if (clipAt != SIZE_MAX && clipAt < w.record->count)
    {
        w.record->ops[clipAt].skipTo = w.record->count;
    }
    w.clipped = wasClipped;
}

// A node with a canvas of its own: its tree in that canvas's units.
[[gnu::noinline]] void SearchCanvas(Walk& outer, Node& n, const Canvas& own, const UIRect* rect, bool hits)
{
    Walk w;
    w.screen = outer.screen;
    w.best = outer.best;
    w.record = outer.record;
    w.clipped = outer.clipped;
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
// Every canvas, lowest sorting order first; with `record`, noting what it passes.
Node* WalkCanvases(Vector2 screen, HitOps* record)
{
    Walk walk;
    walk.screen = screen;
    walk.record = record;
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

// The hit test again from what the last full one noted.
Node* HitFromKept(Vector2 screen)
{
    const HitOps& r = g_kept.record;
    const HitOp* best = nullptr;
    for (size_t i = 0; i < r.count;)
    {
        const HitOp& op = r.ops[i];
        if (!op.screen.Contains(screen))
        {
            i = op.node == nullptr ? op.skipTo : i + 1;
            continue;
        }
        if (op.node != nullptr)
        {
            best = &op;
        }
        ++i;
    }
    if (best == nullptr)
    {
        return nullptr;
    }
    // Anything freed or destroyed changes the version first; this only makes sure.
    return Object::FindAlive(best->id) == best->node ? best->node : WalkCanvases(screen, nullptr);
}

// The hit at `pos` and the node that handles it, from what is kept when the tree is the same.
void Find(Vector2 pos, Node*& hit, Node*& target)
{
    const bool sameTree = g_kept.valid && g_kept.treeVersion == Node::UITreeVersion() &&
                          g_kept.layoutVersion == Node::UILayoutVersion() &&
                          g_kept.screenWidth == Screen::Width() && g_kept.screenHeight == Screen::Height();
    if (sameTree && g_kept.answered && g_kept.pos == pos)
    {
        hit = g_kept.hit;
        target = g_kept.target;
    }
    else
    {
        if (sameTree)
        {
            hit = HitFromKept(pos);
        }
        else
        {
            g_kept.record.count = 0;
            g_kept.record.overflow = false;
            hit = WalkCanvases(pos, &g_kept.record);
            g_kept.valid = !g_kept.record.overflow;
            g_kept.treeVersion = Node::UITreeVersion();
            g_kept.layoutVersion = Node::UILayoutVersion();
            g_kept.screenWidth = Screen::Width();
            g_kept.screenHeight = Screen::Height();
        }
        target = Handler(hit);
        g_kept.answered = g_kept.valid;
        g_kept.pos = pos;
        g_kept.hit = hit;
        g_kept.target = target;
    }
    if (g_staleReport != nullptr)
    {
        if (Node* fresh = WalkCanvases(pos, nullptr); fresh != hit || Handler(fresh) != target)
        {
            g_staleReport(pos, hit, fresh);
        }
    }
}
} // namespace

namespace UIEventSystem
{
Node* HitTest(Vector2 screen)
{
    return WalkCanvases(screen, nullptr);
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
    g_kept.valid = false;
    g_kept.answered = false;
}

void SetKeptHitCheck(StaleHitReport report)
{
    g_staleReport = report;
}

void Process(Scene&)
{
    const bool touching = Input::TouchCount() > 0;
    // Nothing moved and nothing pressed: the answer is the same as last frame.
    if (!touching && !g_wasDown && !g_dirty && Input::MousePosition() == g_lastPos)
    {
        return;
    }
    const Touch& t = Input::GetTouch(0);
    const Vector2 pos = touching ? t.position : Input::MousePosition();
    const bool down = touching && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    const bool began = touching && t.phase == TouchPhase::Began;
    const bool released = touching && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    g_dirty = touching;
    Node* hit = nullptr;
    Node* target = nullptr;
    Find(pos, hit, target);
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
