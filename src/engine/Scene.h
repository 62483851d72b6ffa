#pragma once
// The scene: owns the node trees and runs the frame loop.
//
// One frame, in this order:
//   1. input for this frame is read
//   2. zero or more fixed steps of 0.02 s of scaled time: FixedUpdate, physics (hook), routines
//      waiting for the physics step
//   3. Start for behaviours that became active since the last frame, in activation order
//   4. Update
//   5. routines waiting for the next frame or whose seconds are up; delayed calls that are due
//   6. tweens, then animators
//   7. LateUpdate, then drawing (hook)
//   8. routines waiting for the end of the frame; destroyed nodes are removed
// Headless (tests and tools) every frame is exactly 1/60 s: StepFrame().
// What callbacks may change while the engine walks its lists: docs/engine-reentrancy.md.

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Time.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TweenManager;
class PhysicsWorld;
class Animator;
class NodeTemplate;

// What physics plugs into the fixed step; null until a physics world is attached.
class IPhysicsStep
{
  public:
    virtual ~IPhysicsStep() = default;
    // Body poses pushed, world stepped, poses written back, reports dispatched.
    virtual void Step(float dt) = 0;
    // Called once a frame when destroyed nodes are about to be freed.
    virtual void OnNodeDestroyed(Node&) {}
};

class IFrameHooks
{
  public:
    virtual ~IFrameHooks() = default;
    virtual void ReadInput() {}
    virtual void Draw(Scene&) {}
};

class Scene
{
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being played; set while one exists.
    static Scene* Current() { return s_current; }

    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Copies a template under `parent` (a root when null); the copy takes the template's name.
    Node* Instantiate(const NodeTemplate& tmpl, Node* parent = nullptr);
    // Loads a scene (or any template) with its activation held: nothing in it runs until
    // ActivateHeld moves it into the scene.
    Node* InstantiateHeld(const NodeTemplate& tmpl);
    void ActivateHeld(Node* held);
    // Marks a node (and everything under it) for destruction at the end of the frame.
    void Destroy(Node* node);
    void Destroy(Behaviour* behaviour);

    size_t RootCount() const { return m_roots.size(); }
    Node* Root(size_t i) const { return m_roots[i].get(); }
    Node* FindRoot(std::string_view name) const;
    // Finds the first active node with this tag.
    Node* FindWithTag(std::string_view tag) const;

    // One frame of `realDelta` seconds (capped at 1/3 s, then scaled by the time scale); without
    // `draw` the drawing hook is left out (the window catching up several game frames).
    void Frame(float realDelta, bool draw = true);
    // One headless frame of exactly 1/60 s.
    void StepFrame() { Frame(Time::kHeadlessFrame); }
    void StepFrames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            StepFrame();
        }
    }

    void SetPhysics(IPhysicsStep* physics) { m_physics = physics; }
    IPhysicsStep* Physics() const { return m_physics; }
    // The scene's own Box2D world (in use unless SetPhysics put another step in its place).
    PhysicsWorld* Physics2D() const { return m_physicsWorld.get(); }
    void SetHooks(IFrameHooks* hooks) { m_hooks = hooks; }

    TweenManager& Tweens() { return *m_tweens; }

    // Counters for tests and benchmarks.
    size_t RoutineCount() const;
    size_t PendingInvokeCount() const { return m_invokes.size(); }
    size_t ActiveBehaviourCount() const;

  private:
    friend class Node;
    friend class Behaviour;
    friend class Animator;

    struct RoutineEntry
    {
        Routine::Handle handle;
        Handle<Behaviour> owner;
        Behaviour* ownerRaw = nullptr;     // for matching by owner while destruction is pending
        std::string_view name;             // interned: lives as long as the program
        long long waitFrame = 0;           // frame in which the current wait began
        unsigned waitSerial = 0;           // phase serial when the current wait began
        double wakeTime = 0.0;             // for WaitKind::Seconds
        WaitKind counted = WaitKind::None; // the wait it is counted under in m_waiting
        bool stopped = false;
        bool running = false;
    };

    struct InvokeEntry
    {
        Handle<Behaviour> owner;
        const Operation* operation = nullptr;
        double due = 0.0;
        bool cancelled = false;
    };

    // Lifecycle plumbing used by Node and Behaviour.
    void OnBehaviourActivated(Behaviour& b);
    void OnBehaviourDeactivated(Behaviour& b, bool nodeDeactivated);
    std::unique_ptr<Node> Detach(Node& node);
    std::unique_ptr<Node> CreateDetached(std::string name);
    void Attach(std::unique_ptr<Node> node, Node* parent);
    void AddToUpdateList(Behaviour& b);
    void RemoveFromUpdateList(Behaviour& b);
    // Takes a behaviour out of the hook lists (when it leaves the frame or is destroyed).
    void LeaveHooks(Behaviour& b);
    void LeaveHooksBelow(Node& node);
    void StartRoutine(Behaviour& owner, std::string_view name, Routine routine);
    void StopRoutines(const Behaviour& owner, std::string_view name, bool all);
    bool IsRoutineRunning(const Behaviour& owner, std::string_view name) const;
    void ResumeEntry(size_t index);
    void EndRoutine(RoutineEntry& e); // done, or stopped during its step
    void SuspendBookkeeping(RoutineEntry& e);
    void CountWait(RoutineEntry& e, WaitKind kind);
    // A phase nobody waits for only moves the serial on (inline: most phases of most frames).
    template <WaitKind Kind> void ResumeWaiting()
    {
        if (m_waiting[static_cast<int>(Kind)] == 0)
        {
            ++m_phaseSerial;
            return;
        }
        ResumeWaitingWalk<Kind>();
    }
    template <WaitKind Kind> void ResumeWaitingWalk();
    void AddInvoke(Behaviour& owner, std::string_view operation, const Operation* op, float seconds);
    void CancelInvokes(const Behaviour& owner, std::string_view operation, bool all);
    bool IsInvoking(const Behaviour& owner, std::string_view operation) const;
    // A delayed call waiting for its time (one set seconds ahead waits for hundreds of frames) is
    // not looked at before the earliest time any of them is due.
    void RunDueInvokes()
    {
        if (!m_invokes.empty() && Time::s_time + kTimeEpsilon >= m_nextInvokeDue)
        {
            RunDueInvokesWalk();
        }
    }
    void RunDueInvokesWalk();
    // Most frames start nothing, destroy nothing and end nothing: each step leaves at once, inline.
    void RunStarts()
    {
        if (!m_startQueue.empty())
        {
            RunStartsWalk();
        }
    }
    void RunStartsWalk();
    void ForgetStart(const Behaviour* b);
    void FlushDestroyed()
    {
        if (!m_destroyQueue.empty() || !m_destroyBehaviours.empty())
        {
            FlushDestroyedWalk();
        }
    }
    void FlushDestroyedWalk();

  public:
    // Runs a behaviour's teardown (disable, then destroy) once; used while freeing nodes.
    void TearDownBehaviour(Behaviour& b);

  private:
    void Compact()
    {
        if (m_routinesDirty || m_invokesDirty || m_updateListDirty)
        {
            CompactLists();
        }
    }
    void CompactLists();
    // Calls one per-frame hook (0 FixedUpdate, 1 Update, 2 LateUpdate) on the behaviours of the
    // update list that override it, in list order. An empty list (no behaviour has FixedUpdate,
    // most stages) is left without a call.
    template <int Hook> void RunHook()
    {
        if (!m_hookLists[Hook].empty())
        {
            RunHookWalk<Hook>();
        }
    }
    template <int Hook> void RunHookWalk();
    void RegisterAnimator(Animator* a);
    void UnregisterAnimator(Animator* a);

    static inline Scene* s_current = nullptr;
    // Timers and delayed calls count as due this close to their time.
    static constexpr double kTimeEpsilon = 1e-6;

    std::vector<std::unique_ptr<Node>> m_roots;
    std::vector<Behaviour*> m_updateList; // started, active and enabled; null slots are compacted
    // Per hook, the update list's behaviours that override it, in update-list order: a new entry
    // is appended, one that leaves or is destroyed is nulled where it stands (its places are kept
    // by update-list slot), and the end-of-frame compaction drops the nulls.
    std::vector<Behaviour*> m_hookLists[3];
    using HookPlaces = std::array<unsigned, 3>;
    std::vector<HookPlaces> m_hookPlaces; // beside m_updateList
    // Plain pointers: a behaviour freed while it waits for its Start takes itself out (ForgetStart).
    std::vector<Behaviour*> m_startQueue;
    std::vector<Behaviour*> m_startScratch;
    std::vector<RoutineEntry> m_routines;
    // Suspended routines by what they wait for: a phase nobody waits for skips the walk.
    size_t m_waiting[static_cast<int>(WaitKind::EndOfFrame) + 1] = {};
    std::vector<InvokeEntry> m_invokes;
    // No later than the earliest due time of the delayed calls waiting (earlier once one is cancelled).
    double m_nextInvokeDue = 0.0;
    std::vector<Node*> m_destroyQueue;
    std::vector<Behaviour*> m_destroyBehaviours;
    std::vector<Animator*> m_animators;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<PhysicsWorld> m_physicsWorld;
    IPhysicsStep* m_physics = nullptr;
    IFrameHooks* m_hooks = nullptr;
    double m_accumulator = 0.0;
    unsigned m_phaseSerial = 1;
    bool m_updateListDirty = false;
    bool m_routinesDirty = false; // a routine ended: Compact drops it
    bool m_invokesDirty = false;  // a delayed call ran or was cancelled
    bool m_tearingDown = false;
    size_t m_quietCount = 0; // in the frame without per-frame calls, so not in the update list
};
