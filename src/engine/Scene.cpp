/*
 * Drives one scene: it owns the node trees, tells behaviours when they wake, start, run and end,
 * and steps routines, delayed calls, animators and fixed physics steps in a set order from Frame.
 * Activation leads a behaviour through Awake and OnEnable into the start queue or straight into
 * the frame, and deactivation takes it out again. Callbacks may change nearly every list while it
 * is being walked, so walks go by index up to a size taken beforehand, entries that leave are
 * nulled or flagged where they stand, and additions go to the end. Destruction is likewise marked
 * first and carried out at the end of the frame, before CompactLists closes the gaps.
 */
#include "engine/Scene.h"

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/Tween.h"
#include "engine/WorldPointer.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFocus.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <typeinfo>
#include <unordered_set>

// Run by the Scene constructor, so a new scene does not inherit the clock, frame number or time
// scale of the one before it.
void Time::Reset()
{
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_fixedTime = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_playSpeed = 1.0f;
    s_inFixedStep = false;
}

// Makes itself the current scene before the physics world is built, so code run from there on can
// already reach it through Current(). The static clocks, input and UI state outlive a scene, hence
// the resets here.
Scene::Scene() : m_tweens(std::make_unique<TweenManager>())
{
    assert(s_current == nullptr && "one scene at a time");
    s_current = this;
    m_physicsWorld = std::make_unique<PhysicsWorld>();
    m_physics = m_physicsWorld.get();
    // Room up front, so the frame does not grow these while a stage plays.
    for (auto& list : m_hookLists)
    {
        list.reserve(512);
    }
    m_startQueue.reserve(256);
    m_startScratch.reserve(256);
    Time::Reset();
    Input::Reset();
    UIEventSystem::Reset();
    UIFocus::Reset();
    WorldPointer::Reset();
    m_updateList.reserve(256);
    m_hookPlaces.reserve(256);
    m_routines.reserve(128);
    m_invokes.reserve(64);
}

Scene::~Scene()
{
    // Destroy only marks and queues the roots, so m_roots does not change under this loop. The
    // flush then runs the teardown calls and takes the nodes out of it.
    m_tearingDown = true;
    for (auto& root : m_roots)
    {
        Destroy(root.get());
    }
    FlushDestroyed();
    m_roots.clear();
    // Routines that no teardown stopped are still suspended here. Destroying the coroutine frame
    // runs the destructors of its locals, and the handle does not do that by itself.
    for (auto& e : m_routines)
    {
        if (e.handle)
        {
            e.handle.destroy();
        }
    }
    m_routines.clear();
    // Cleared last, so that OnDisable and OnDestroy called by the flush above still find the scene
    // through Current().
    if (s_current == this)
    {
        s_current = nullptr;
    }
}

namespace
{
// Routine and delayed-call names, kept once for the program: the same few names come back at
// every shot, and keeping a copy per entry would allocate on the frame each time.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The returned view stays valid because an unordered_set does not move its elements when it
// rehashes, and nothing is erased from this one. Looking up by string_view builds a std::string
// only for a name not seen before.
std::string_view InternName(std::string_view name)
{
    static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
    auto it = names.find(name);
    if (it == names.end())
    {
        it = names.emplace(name).first;
    }
    return *it;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

Node* Scene::CreateNode(std::string name, Node* parent)
{
    auto node = std::unique_ptr<Node>(new Node(this, std::move(name)));
    Node* raw = node.get();
    raw->m_parent = parent;
    // A root counts as active; a child takes its parent's state, so a node created under an
    // inactive parent begins inactive.
    raw->m_activeInHierarchy = parent != nullptr ? parent->m_activeInHierarchy : true;
    if (parent != nullptr)
    {
        parent->m_children.push_back(std::move(node));
    }
    else
    {
        m_roots.push_back(std::move(node));
    }
    return raw;
}

// The node belongs to the caller and is in neither m_roots nor a child list, so FindRoot,
// FindWithTag and the destructor do not see it until Attach.
std::unique_ptr<Node> Scene::CreateDetached(std::string name)
{
    auto node = std::unique_ptr<Node>(new Node(this, std::move(name)));
    node->m_attachedRoot = false;
    return node;
}

void Scene::Attach(std::unique_ptr<Node> node, Node* parent)
{
    Node* raw = node.get();
    raw->m_parent = parent;
    raw->MarkTransformDirty();
    raw->m_attachedRoot = true;
    if (parent != nullptr)
    {
        parent->m_children.push_back(std::move(node));
    }
    else
    {
        m_roots.push_back(std::move(node));
    }
    if (raw->HitsAtOrBelow())
    {
        Node::MarkUITreeChanged(); // a copy counts when it activates; this is for one already active
    }
    // Comes last: the node is already linked under its parent when its active state is worked out
    // and callbacks may run.
    raw->RefreshActive(parent != nullptr ? parent->m_activeInHierarchy : true);
}

// Hands ownership to the caller and keeps the order of the remaining siblings. The active state is
// left as it was and no callbacks are made here; the flush runs TearDown beforehand for that
// reason.
std::unique_ptr<Node> Scene::Detach(Node& node)
{
    if (node.HitsAtOrBelow())
    {
        Node::MarkUITreeChanged(); // what it takes hits with leaves its place in the drawing order
    }
    auto& list = node.m_parent != nullptr ? node.m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == &node)
        {
            std::unique_ptr<Node> owned = std::move(*it);
            list.erase(it);
            node.m_parent = nullptr;
            node.MarkTransformDirty();
            return owned;
        }
    }
    assert(false && "node not found under its parent");
    return nullptr;
}

// Inactive roots are found too, unlike in FindWithTag. With duplicate names the earliest in
// m_roots wins.
Node* Scene::FindRoot(std::string_view name) const
{
    for (const auto& r : m_roots)
    {
        if (r->Name() == name && !r->IsDestroyed())
        {
            return r.get();
        }
    }
    return nullptr;
}

namespace
{
// Depth first, a node before its children. An inactive or destroyed node ends the search of its
// whole branch, so a tagged node below it is not found.
Node* FindTagged(Node* n, std::string_view tag)
{
    if (!n->ActiveInHierarchy() || n->IsDestroyed())
    {
        return nullptr;
    }
    if (n->CompareTag(tag))
    {
        return n;
    }
    for (size_t i = 0; i < n->ChildCount(); ++i)
    {
        if (Node* f = FindTagged(n->Child(i), tag))
        {
            return f;
        }
    }
    return nullptr;
}
} // namespace

Node* Scene::FindWithTag(std::string_view tag) const
{
    for (const auto& r : m_roots)
    {
        if (Node* f = FindTagged(r.get(), tag))
        {
            return f;
        }
    }
    return nullptr;
}

// The tree is marked and leaves the hook lists now, so none of its behaviours gets a further
// FixedUpdate, Update or LateUpdate, even later in the same walk. OnDisable, OnDestroy and the
// freeing wait for the flush. Null and a node already marked are ignored, which keeps a node from
// being queued twice.
void Scene::Destroy(Node* node)
{
    if (node == nullptr || node->IsDestroyed())
    {
        return;
    }
    node->MarkDestroyedTree();
    LeaveHooksBelow(*node);
    m_destroyQueue.push_back(node);
}

void Scene::LeaveHooksBelow(Node& node)
{
    for (auto& b : node.m_behaviours)
    {
        LeaveHooks(*b);
    }
    for (auto& c : node.m_children)
    {
        LeaveHooksBelow(*c);
    }
}

// Same two stages as for a node: out of the hook lists at once, torn down and freed in the flush.
void Scene::Destroy(Behaviour* behaviour)
{
    if (behaviour == nullptr || behaviour->IsDestroyed())
    {
        return;
    }
    behaviour->MarkDestroyed();
    LeaveHooks(*behaviour);
    Node::MarkUIBehaviourChanged(*behaviour, false);
    m_destroyBehaviours.push_back(behaviour);
}

namespace
{
void TearDown(Scene& scene, Node& node, IPhysicsStep* physics);
}

void Scene::FlushDestroyedWalk()
{
    // Teardown calls may destroy more; keep going until the queues are empty.
    while (!m_destroyQueue.empty() || !m_destroyBehaviours.empty())
    {
        // Swapped into a local list because OnDisable or OnDestroy may destroy further behaviours,
        // which would grow the member list during the loop. Those are taken on the next round.
        std::vector<Behaviour*> behaviours;
        behaviours.swap(m_destroyBehaviours);
        for (Behaviour* b : behaviours)
        {
            Node* node = b->m_node;
            if (node == nullptr || Object::FindAny(b->GetId()) != b)
            {
                continue;
            }
            // The callbacks need a live object still held by its node, so teardown comes before
            // the slot is forgotten and the unique_ptr erased.
            TearDownBehaviour(*b);
            node->ForgetSlot(b);
            std::erase_if(node->m_behaviours,
                          [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
        }

        // Ids instead of pointers: freeing one node frees everything below it, possibly including
        // another node of this batch. Looking up the id then gives null where a kept pointer would
        // dangle.
        std::vector<ObjectId> nodes;
        nodes.reserve(m_destroyQueue.size());
        for (Node* n : m_destroyQueue)
        {
            nodes.push_back(n->GetId());
        }
        m_destroyQueue.clear();
        for (ObjectId id : nodes)
        {
            auto* node = static_cast<Node*>(Object::FindAny(id));
            if (node == nullptr)
            {
                continue; // freed with an ancestor
            }
            // Torn down while still in its place in the tree, so callbacks can reach its parent.
            // Only then is it detached and freed.
            TearDown(*this, *node, m_physics);
            std::unique_ptr<Node> owned = Detach(*node);
            owned.reset();
        }
    }
}

namespace
{
// Children go before the node's own behaviours, and physics hears of a node after those have had
// OnDisable and OnDestroy. The counts are read anew on each turn because a callback may change
// them.
void TearDown(Scene& scene, Node& node, IPhysicsStep* physics)
{
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        TearDown(scene, *node.Child(i), physics);
    }
    for (size_t i = 0; i < node.BehaviourCount(); ++i)
    {
        Behaviour* b = node.BehaviourAt(i);
        scene.TearDownBehaviour(*b);
    }
    if (physics != nullptr)
    {
        physics->OnNodeDestroyed(node);
    }
}
} // namespace

// Stops the routines, then OnDisable if it was enabled, then OnDestroy. A behaviour that never had
// Awake gets no OnDestroy. The flag is set before the call, so a teardown reached again from
// inside OnDestroy does not repeat it.
void Scene::TearDownBehaviour(Behaviour& b)
{
    OnBehaviourDeactivated(b, true);
    if (b.m_awake && !b.m_destroyCalled)
    {
        b.m_destroyCalled = true;
        b.OnDestroy();
    }
}

// ---------------------------------------------------------------------------------------------
// Activation

void Scene::OnBehaviourActivated(Behaviour& b)
{
    if (b.IsDestroyed())
    {
        return;
    }
    Node* node = b.m_node;
    // Awake runs on the first activation even when the behaviour itself is disabled, since
    // m_enabled is looked at only further down. The flag goes up first, so an activation from
    // within Awake does not call it again.
    if (!b.m_awake)
    {
        b.m_awake = true;
        b.Awake();
        // Awake may have deactivated the node or destroyed the behaviour; it must then not be
        // enabled.
        if (!node->ActiveInHierarchy() || b.IsDestroyed())
        {
            return;
        }
    }
    // Keeps OnEnable and OnDisable in pairs: a behaviour already enabled, perhaps by its own
    // Awake, is not enabled twice.
    if (!b.m_enabled || b.m_enabledState)
    {
        return;
    }
    b.m_enabledState = true;
    // Start is not repeated: a behaviour enabled again after its first start goes straight back
    // into the frame.
    if (b.m_started)
    {
        AddToUpdateList(b);
    }
    else if ((b.m_frameHooks & kAllFrameHooks) == 0)
    {
        // Nothing to start and no per-frame call: it starts now instead of waiting in the queue
        // (a stage has about 1,500 of them, all activated at load).
        b.m_started = true;
        AddToUpdateList(b);
    }
    else if (!b.m_startQueued)
    {
        // Activated, deactivated and activated again before the queue runs, a behaviour keeps its
        // first place and gets one Start. A second entry would only be skipped later.
        b.m_startQueued = true;
        m_startQueue.push_back(&b);
    }
    // Called after the behaviour is listed or queued, so an OnEnable that disables it again finds
    // something to undo.
    b.OnEnable();
}

// Disabling only the behaviour leaves its routines running; deactivating the node ends them. That
// check precedes the early return so that routines of an already disabled behaviour are stopped as
// well.
void Scene::OnBehaviourDeactivated(Behaviour& b, bool nodeDeactivated)
{
    if (nodeDeactivated && b.m_routineCount > 0)
    {
        StopRoutines(b, {}, true);
    }
    if (!b.m_enabledState)
    {
        return;
    }
    b.m_enabledState = false;
    RemoveFromUpdateList(b);
    b.OnDisable();
}

void Scene::AddToUpdateList(Behaviour& b)
{
    // m_inFrame covers both kinds of member: those in the update list, with m_activeIndex at 0 or
    // above, and the quiet ones that are merely counted, whose index stays negative.
    // RemoveFromUpdateList tells them apart by that index.
    if (b.m_inFrame)
    {
        return;
    }
    b.m_inFrame = true;
    if ((b.m_frameHooks & kPerFrameHooks) == 0)
    {
        // Most behaviours have no per-frame call: kept out of the list, nothing walks over them.
        ++m_quietCount;
        return;
    }
    const size_t slot = m_updateList.size();
    b.m_activeIndex = static_cast<int>(slot);
    m_updateList.push_back(&b);
    // A new entry goes last in the update list, so it goes last in each hook list it belongs to.
    HookPlaces& places = m_hookPlaces.emplace_back();
    // Bit n of m_frameHooks stands for hook list n. With FixedUpdate and LateUpdate the bits are 1
    // and 4, so the behaviour enters lists 0 and 2; places[1] goes unused, as LeaveHooks tests the
    // same bits.
    for (int hook = 0; hook < 3; ++hook)
    {
        if ((b.m_frameHooks & (1u << hook)) != 0)
        {
            places[hook] = static_cast<unsigned>(m_hookLists[hook].size());
            m_hookLists[hook].push_back(&b);
        }
    }
}

template <int Hook> void Scene::RunHookWalk()
{
    // Like walking the update list as it was when the hook began: entries added meanwhile (appended
    // to this list) wait for the next round, one that left or was destroyed meanwhile is a null.
    const size_t n = m_hookLists[Hook].size();
    for (size_t i = 0; i < n; ++i)
    {
        // Read through the index on each turn: a callback may append to the list and move its
        // storage, which would break an iterator.
        Behaviour* b = m_hookLists[Hook][i];
        if (b != nullptr)
        {
            // A plain virtual call per hook: cheaper than a member pointer on every entry.
            if constexpr (Hook == 0)
            {
                b->FixedUpdate();
            }
            else if constexpr (Hook == 1)
            {
                b->Update();
            }
            else
            {
                b->LateUpdate();
            }
        }
    }
}

void Scene::RemoveFromUpdateList(Behaviour& b)
{
    if (!b.m_inFrame)
    {
        return;
    }
    b.m_inFrame = false;
    if (b.m_activeIndex < 0)
    {
        --m_quietCount;
        return;
    }
    // Must come before m_activeIndex is reset, since LeaveHooks finds the behaviour's places
    // through it.
    LeaveHooks(b);
    const auto slot = static_cast<size_t>(b.m_activeIndex);
    // Nulled, not erased: the other behaviours' m_activeIndex and m_hookPlaces slots stay right
    // until CompactLists renumbers them.
    m_updateList[slot] = nullptr;
    b.m_activeIndex = -1;
    m_updateListDirty = true;
}

// May be called twice for one behaviour, on Destroy and again at teardown. In between it keeps its
// update-list slot, and so its recorded places.
void Scene::LeaveHooks(Behaviour& b)
{
    if (b.m_activeIndex < 0)
    {
        return;
    }
    const auto slot = static_cast<size_t>(b.m_activeIndex);
    for (int hook = 0; hook < 3; ++hook)
    {
        if ((b.m_frameHooks & (1u << hook)) != 0)
        {
            // Already gone from it when it was destroyed before it left the frame.
            Behaviour*& entry = m_hookLists[hook][m_hookPlaces[slot][hook]];
            if (entry == &b)
            {
                entry = nullptr;
            }
        }
    }
}

// Behaviours still waiting for Start are not counted; destroyed ones are until their teardown.
size_t Scene::ActiveBehaviourCount() const
{
    return m_quietCount + static_cast<size_t>(std::count_if(m_updateList.begin(), m_updateList.end(),
                                                            [](Behaviour* b) { return b != nullptr; }));
}

// Searches the batch being walked as well as the queue, and nulls entries so that RunStartsWalk
// keeps its position.
void Scene::ForgetStart(const Behaviour* b)
{
    std::replace(m_startQueue.begin(), m_startQueue.end(), const_cast<Behaviour*>(b),
                 static_cast<Behaviour*>(nullptr));
    std::replace(m_startScratch.begin(), m_startScratch.end(), const_cast<Behaviour*>(b),
                 static_cast<Behaviour*>(nullptr));
}

// Takes the queue in batches, and behaviours activated by a Start form the next batch of the same
// frame. If A and B are queued and A's Start activates C, the order is A, B, C. Swapping the two
// vectors keeps their capacity.
void Scene::RunStartsWalk()
{
    while (!m_startQueue.empty())
    {
        m_startScratch.clear();
        m_startScratch.swap(m_startQueue);
        for (size_t i = 0; i < m_startScratch.size(); ++i)
        {
            Behaviour* b = m_startScratch[i];
            if (b == nullptr || b->IsDestroyed())
            {
                continue;
            }
            // Lowered before the checks below, so a behaviour skipped because it is disabled can
            // be queued again on its next activation.
            b->m_startQueued = false;
            if (b->m_started || !b->m_enabledState)
            {
                continue; // deactivated before its first frame: queued again when activated
            }
            b->m_started = true;
            if ((b->m_frameHooks & kHookStart) != 0)
            {
                b->Start();
            }
            // Start may have disabled or destroyed its own behaviour. Otherwise it joins the lists
            // now, ahead of the Update walk, and gets its first Update in this frame.
            if (b->m_enabledState && !b->IsDestroyed())
            {
                AddToUpdateList(*b);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Routines

void Scene::CountWait(RoutineEntry& e, WaitKind kind)
{
    // Each wait change has to pass through here: ResumeWaiting skips a phase whose count is zero,
    // so a routine left uncounted would not be resumed.
    if (e.counted != WaitKind::None)
    {
        --m_waiting[static_cast<int>(e.counted)];
    }
    e.counted = kind;
    if (kind != WaitKind::None)
    {
        ++m_waiting[static_cast<int>(kind)];
    }
}

// Inline in the phase walks: most resumes only note the next wait.
[[gnu::always_inline]] inline void Scene::ResumeEntry(size_t index)
{
    // The handle is copied because the step may start other routines and grow m_routines, which
    // moves the entries. For the same reason the entry is looked up again after resume().
    Routine::Handle h = m_routines[index].handle;
    // It stays counted under the wait it ends until it waits again: mostly the same wait, so the
    // count does not move. Nothing walks that wait while it runs; a stop takes it off the count.
    m_routines[index].running = true;
    h.resume();
    RoutineEntry& e = m_routines[index]; // the vector may have grown during the step
    e.running = false;
    // A routine stopped during its own step still has its frame, because a coroutine must not be
    // destroyed while it runs. It is suspended or finished by now, so EndRoutine can destroy it.
    if (h.done() || e.stopped)
    {
        EndRoutine(e);
        return;
    }
    // Both stamps mark when the wait began: the frame number serves next-frame and seconds waits,
    // the phase serial fixed-step and end-of-frame waits.
    e.waitFrame = Time::s_frameCount;
    e.waitSerial = m_phaseSerial;
    const WaitKind wait = h.promise().wait;
    if (wait != e.counted)
    {
        CountWait(e, wait);
    }
    if (wait == WaitKind::Seconds)
    {
        // Counted from the scaled clock of this frame. A wait of 0.4 s begun at 2.0 wakes at 2.4,
        // which is 24 frames of 1/60 s later; at time scale 0 it does not come any nearer.
        e.wakeTime = Time::s_time + h.promise().waitSeconds;
    }
}

void Scene::EndRoutine(RoutineEntry& e)
{
    CountWait(e, WaitKind::None);
    e.handle.destroy();
    e.handle = {};
    m_routinesDirty = true;
    // StopRoutines has already lowered the owner's count for a stopped routine, so only one that
    // ran to its end is taken off here.
    if (!e.stopped)
    {
        e.stopped = true;
        if (Behaviour* b = static_cast<Behaviour*>(Object::FindAny(e.owner.Id())))
        {
            --b->m_routineCount;
        }
    }
}

void Scene::StartRoutine(Behaviour& owner, std::string_view name, Routine routine)
{
    if (!routine.Valid())
    {
        return;
    }
    if (owner.IsDestroyed() || owner.m_node == nullptr || !owner.m_node->ActiveInHierarchy())
    {
        Debug::LogError("routine " + std::string(name) + " could not start: node " +
                        (owner.m_node != nullptr ? owner.m_node->Name() : std::string("?")) + " is inactive");
        return; // the Routine's destructor frees the coroutine
    }
    // The entry and the owner's count are in place before the first step, so the routine can stop
    // itself in that step. A name already in use on this owner is no obstacle: both routines run,
    // and stopping by that name stops both.
    RoutineEntry e;
    e.handle = routine.Release();
    e.owner = Handle<Behaviour>(&owner);
    e.ownerRaw = &owner;
    e.name = InternName(name);
    m_routines.push_back(e);
    ++owner.m_routineCount;
    ResumeEntry(m_routines.size() - 1);
}

void Scene::StopRoutines(const Behaviour& owner, std::string_view name, bool all)
{
    for (auto& e : m_routines)
    {
        // Matched by pointer and by id, so an entry left by an earlier behaviour at the same
        // address is not taken for this owner's.
        if (e.stopped || e.ownerRaw != &owner || e.owner.Id() != owner.GetId())
        {
            continue;
        }
        if (!all && e.name != name)
        {
            continue;
        }
        e.stopped = true;
        m_routinesDirty = true;
        CountWait(e, WaitKind::None);
        const_cast<Behaviour&>(owner).m_routineCount--;
        // A routine in the middle of a step is only flagged, and ResumeEntry destroys it when the
        // step returns. This covers one that stops itself and one stopped by a routine it has just
        // started.
        if (!e.running && e.handle)
        {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

bool Scene::IsRoutineRunning(const Behaviour& owner, std::string_view name) const
{
    if (owner.m_routineCount == 0)
    {
        return false;
    }
    for (const auto& e : m_routines)
    {
        if (e.ownerRaw == &owner && !e.stopped && e.owner.Id() == owner.GetId() && e.name == name)
        {
            return true;
        }
    }
    return false;
}

size_t Scene::RoutineCount() const
{
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                             [](const RoutineEntry& e) { return !e.stopped; }));
}

// The size is taken once: a routine started during the walk has already had its first step and is
// left for a later phase. The serial moves on first, so waits begun before this phase have a lower
// one.
template <WaitKind Kind> void Scene::ResumeWaitingWalk()
{
    const unsigned serial = ++m_phaseSerial;
    // Nothing in a step moves the frame or the clock on.
    const long long frame = Time::s_frameCount;
    // The clock is a sum of rounded frame times and may fall a hair short of the wake time;
    // without the margin such a wait would last one frame more.
    const double now = Time::s_time + kTimeEpsilon;
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i)
    {
        RoutineEntry& e = m_routines[i];
        // Counted under this wait: suspended on it and not stopped.
        if (e.counted != Kind)
        {
            continue;
        }
        bool due = false;
        if constexpr (Kind == WaitKind::NextFrame)
        {
            // A routine started in Update of frame 10 is stamped 10 and first resumes in frame 11.
            // Without the test it would take a second step in the same frame.
            due = e.waitFrame < frame;
        }
        else if constexpr (Kind == WaitKind::Seconds)
        {
            // The frame test also makes a wait of zero seconds last until the next frame.
            due = e.waitFrame < frame && now >= e.wakeTime;
        }
        else
        {
            // Goes by serial because one frame can hold several fixed steps, each of which should
            // resume these routines. It also lets an end-of-frame wait begun in Update end in that
            // same frame.
            due = e.waitSerial < serial;
        }
        if (!due)
        {
            continue;
        }
        if (!e.owner)
        {
            // Owner is being destroyed: the routine ends without another step.
            e.stopped = true;
            m_routinesDirty = true;
            CountWait(e, WaitKind::None);
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        ResumeEntry(i);
    }
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Scene::AddInvoke(Behaviour& owner, std::string_view /*operation*/, const Operation* op, float seconds)
{
    InvokeEntry e;
    e.owner = Handle<Behaviour>(&owner);
    e.operation = op;
    // A negative delay counts as zero: -1 at time 5.0 is due at 5.0, in the next pass over the
    // delayed calls.
    e.due = Time::s_time + std::max(0.0f, seconds);
    // With an empty list the old value belongs to calls that are gone, so it is replaced: a stale
    // 3.0 would otherwise win over a new 8.0 and cause a needless walk.
    m_nextInvokeDue = m_invokes.empty() ? e.due : std::min(m_nextInvokeDue, e.due);
    m_invokes.push_back(e);
}

void Scene::CancelInvokes(const Behaviour& owner, std::string_view operation, bool all)
{
    // By the operation the name resolves to on the owner's type, as AddInvoke resolved it: keeping
    // no copy of the name means a delayed call with a long name allocates nothing.
    const Operation* op = all ? nullptr : owner.GetTypeInfo()->FindOperation(operation);
    // Without `all`, a name that resolves to no operation cancels nothing. Entries are only
    // flagged, as this may be called from a delayed call during the walk.
    for (auto& e : m_invokes)
    {
        if (e.owner.Id() == owner.GetId() && (all || (op != nullptr && e.operation == op)))
        {
            e.cancelled = true;
            m_invokesDirty = true;
        }
    }
}

bool Scene::IsInvoking(const Behaviour& owner, std::string_view operation) const
{
    const Operation* op = owner.GetTypeInfo()->FindOperation(operation);
    if (op == nullptr)
    {
        return false;
    }
    // An entry is flagged before it is called, so a delayed call asking about itself gets false
    // unless it has been scheduled again.
    for (const auto& e : m_invokes)
    {
        if (!e.cancelled && e.owner.Id() == owner.GetId() && e.operation == op)
        {
            return true;
        }
    }
    return false;
}

void Scene::RunDueInvokesWalk()
{
    // The earliest of those left waiting; calls added by the ones that run lower it as they come.
    m_nextInvokeDue = std::numeric_limits<double>::infinity();
    const size_t n = m_invokes.size();
    // Calls due in the same frame run in the order they were added, not by due time. One added
    // during the walk lies beyond n and waits for the next frame, even with no delay.
    for (size_t i = 0; i < n; ++i)
    {
        InvokeEntry& e = m_invokes[i];
        if (e.cancelled)
        {
            continue;
        }
        if (Time::s_time + kTimeEpsilon < e.due)
        {
            m_nextInvokeDue = std::min(m_nextInvokeDue, e.due);
            continue;
        }
        e.cancelled = true;
        m_invokesDirty = true;
        Behaviour* owner = e.owner.Get();
        const Operation* op = e.operation;
        if (owner != nullptr)
        {
            (*op)(*owner); // may add invokes: `e` must not be used after this
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Animators

void Scene::RegisterAnimator(Animator* a)
{
    // A second entry for the same animator would advance it twice a frame.
    if (std::find(m_animators.begin(), m_animators.end(), a) == m_animators.end())
    {
        m_animators.push_back(a);
    }
}

void Scene::UnregisterAnimator(Animator* a)
{
    auto it = std::find(m_animators.begin(), m_animators.end(), a);
    if (it != m_animators.end())
    {
        *it = nullptr;
        // The animator list has no flag of its own: CompactLists drops its nulls together with
        // those of the update list.
        m_updateListDirty = true;
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void Scene::Frame(float realDelta, bool draw)
{
    // A negative delta becomes zero and a long one is cut, which also limits how many fixed steps
    // a single frame can run.
    const float unscaled = std::clamp(realDelta, 0.0f, Time::kMaximumDeltaTime);
    Time::s_unscaledDeltaTime = unscaled;
    // At time scale 0 the scaled clock stands still while the unscaled clock and the frame count
    // go on, so next-frame routines keep running.
    Time::s_deltaTime = unscaled * Time::s_timeScale;
    Time::s_unscaledTime += unscaled;
    Time::s_time += Time::s_deltaTime;
    ++Time::s_frameCount;

    // 1. input
    if (m_hooks != nullptr)
    {
        m_hooks->ReadInput();
    }
    Input::BeginFrame();
    UIEventSystem::Process(*this);
    UIFocus::Process(*this);
    WorldPointer::Process(*this);

    // 2. fixed steps
    if (Time::s_timeScale > 0.0f)
    {
        m_accumulator += Time::s_deltaTime;
        // The remainder carries over. With frames of 1/60 s and steps of 0.02 s the first frame
        // runs no step and each of the next five runs one. In the sixth the sum is almost exactly
        // 0.02, and the margin keeps rounding from putting that step off.
        while (m_accumulator + kTimeEpsilon >= Time::kFixedDeltaTime)
        {
            m_accumulator -= Time::kFixedDeltaTime;
            Time::s_fixedTime += Time::kFixedDeltaTime;
            Time::s_inFixedStep = true;
            RunHook<0>();
            if (m_physics != nullptr)
            {
                m_physics->Step(Time::kFixedDeltaTime);
            }
            ResumeWaiting<WaitKind::FixedStep>();
            Time::s_inFixedStep = false;
        }
    }

    // 3. start
    RunStarts();

    // 4. update
    RunHook<1>();

    // 5. routines and delayed calls
    ResumeWaiting<WaitKind::NextFrame>();
    ResumeWaiting<WaitKind::Seconds>();
    RunDueInvokes();

    // 6. tweens, animators
    m_tweens->Advance(Time::s_deltaTime);
    // Animators enabled during this step start advancing next frame.
    const size_t animators = m_animators.size();
    // Goes by index up to the earlier size, since advancing an animator may register others or
    // null entries.
    for (size_t i = 0; i < animators; ++i)
    {
        Animator* a = m_animators[i];
        if (a != nullptr && !a->IsDestroyed())
        {
            a->Advance(Time::s_deltaTime);
        }
    }

    // 7. late update, drawing
    RunHook<2>();
    if (m_hooks != nullptr && draw)
    {
        m_hooks->Draw(*this);
    }

    // 8. end of frame
    ResumeWaiting<WaitKind::EndOfFrame>();
    // Must come before Compact. A destroyed behaviour has left the hook lists but keeps its
    // update-list slot until teardown; compacting first would drop its nulls and leave its
    // recorded places pointing at other entries or past the end.
    FlushDestroyed();
    Compact();
    m_tweens->Compact();
}

// Moves entries and renumbers slots, so it must not run inside one of the walks. Frame calls it
// after the last of them.
void Scene::CompactLists()
{
    if (m_routinesDirty)
    {
        std::erase_if(m_routines, [](const RoutineEntry& e) { return e.stopped && !e.running && !e.handle; });
        m_routinesDirty = false;
    }
    if (m_invokesDirty)
    {
        std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
        m_invokesDirty = false;
    }
    if (m_updateListDirty)
    {
        std::erase(m_updateList, nullptr);
        // Only the size is set right here; the places inside are out of date until the loop over
        // the hook lists rewrites them.
        m_hookPlaces.resize(m_updateList.size());
        for (size_t i = 0; i < m_updateList.size(); ++i)
        {
            // Slots A, null, B become A, B, and B's index goes from 2 to 1. This has to be done
            // before the hook loop, which finds each behaviour's places by the new index.
            m_updateList[i]->m_activeIndex = static_cast<int>(i);
        }
        // The hook lists are short: they drop their nulls and note where each entry went.
        for (int hook = 0; hook < 3; ++hook)
        {
            std::vector<Behaviour*>& list = m_hookLists[hook];
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i)
            {
                m_hookPlaces[static_cast<size_t>(list[i]->m_activeIndex)][hook] = static_cast<unsigned>(i);
            }
        }
        std::erase(m_animators, nullptr);
        m_updateListDirty = false;
    }
}
