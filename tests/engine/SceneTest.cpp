// The frame loop and lifecycle contract.

#include "engine/Scene.h"

#include "engine/Debug.h"
#include "engine/Delegate.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_events;

// Records every lifecycle call with its name.
class Recorder : public Behaviour
{
    TS_BEHAVIOUR(Recorder)
  public:
    std::string label = "r";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void FixedUpdate() override
    {
        if (logFixed)
        {
            g_events.push_back(label + ".FixedUpdate");
        }
    }
    void Update() override
    {
        if (logUpdate)
        {
            g_events.push_back(label + ".Update");
        }
    }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    void Ping() { g_events.push_back(label + ".Ping"); }

    Routine Ticker(WaitKind kind)
    {
        while (true)
        {
            ++ticks;
            ++totalTicks;
            switch (kind)
            {
            case WaitKind::FixedStep:
                co_await WaitForFixedUpdate{};
                break;
            case WaitKind::EndOfFrame:
                co_await WaitForEndOfFrame{};
                break;
            case WaitKind::Seconds:
                co_await WaitForSeconds(0.5f);
                break;
            default:
                co_await NextFrame{};
                break;
            }
        }
    }

    Routine StopsItself()
    {
        ++ticks;
        co_await NextFrame{};
        ++ticks;
        StopRoutine("self");
        co_return;
    }

    bool logFixed = false;
    bool logUpdate = false;
    int ticks = 0;
    static inline int totalTicks = 0; // readable after the recorder is gone
};

TS_REGISTER(Recorder, Behaviour, [](TypeBuilder<Recorder>& t) { t.Operation("Ping", &Recorder::Ping); })

// On enable, takes another node out of its parent and adds a child of its own.
class Rehomer : public Behaviour
{
    TS_BEHAVIOUR(Rehomer)
  public:
    Node* evict = nullptr;
    void OnEnable() override
    {
        if (evict != nullptr)
        {
            evict->SetParent(nullptr);
        }
        if (GetNode()->ChildCount() == 0)
        {
            GetScene()->CreateNode("made", GetNode())->AddComponent<Recorder>(); // logs as "r"
        }
    }
};
TS_REGISTER(Rehomer, Behaviour, [](TypeBuilder<Rehomer>&) {})

class SceneTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_events.clear();
        Debug::SetEcho(false);
        Debug::ClearCapture();
    }
    Scene scene;
};

TEST_F(SceneTest, CreationOnceEnableEachTimeStartBeforeFirstUpdate)
{
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    r->logUpdate = true;
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    scene.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));

    g_events.clear();
    n->SetActive(false);
    n->SetActive(true);
    scene.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));
}

TEST_F(SceneTest, InactiveCopyGetsNoCallsUntilActivated)
{
    Node* parent = scene.CreateNode("p");
    parent->SetActive(false);
    Node* child = scene.CreateNode("c", parent);
    child->AddComponent<Recorder>();
    scene.StepFrame();
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneTest, FixedStepsRunBeforeUpdateAtFiftyPerSecond)
{
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    scene.StepFrame(); // start
    r->logFixed = true;
    r->logUpdate = true;
    g_events.clear();
    scene.StepFrames(60);
    int fixed = 0;
    for (auto& e : g_events)
    {
        fixed += e == "r.FixedUpdate";
    }
    EXPECT_EQ(fixed, 50); // one second of 0.02 s steps
    // Within a frame that has a fixed step, it comes before update.
    auto first = std::find(g_events.begin(), g_events.end(), "r.FixedUpdate");
    ASSERT_NE(first, g_events.end());
    EXPECT_EQ(*(first + 1), "r.Update");
}

TEST_F(SceneTest, TimeScaleZeroStopsFixedStepsTimersAndDelayedCalls)
{
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    scene.StepFrame();
    r->logFixed = true;
    r->StartRoutine("t", r->Ticker(WaitKind::Seconds));
    r->Invoke("Ping", 0.1f);
    Time::SetTimeScale(0.0f);
    g_events.clear();
    scene.StepFrames(120);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(r->ticks, 1);
    Time::SetTimeScale(1.0f);
    scene.StepFrames(7);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "r.Ping"), g_events.end());
}

TEST_F(SceneTest, RoutineWaitsResumeInTheirPhases)
{
    Node* n = scene.CreateNode("a");
    auto* frame = n->AddComponent<Recorder>();
    auto* fixed = n->AddComponent<Recorder>();
    auto* seconds = n->AddComponent<Recorder>();
    frame->StartRoutine("f", frame->Ticker(WaitKind::NextFrame));
    fixed->StartRoutine("p", fixed->Ticker(WaitKind::FixedStep));
    seconds->StartRoutine("s", seconds->Ticker(WaitKind::Seconds));
    // The first step runs at once.
    EXPECT_EQ(frame->ticks, 1);
    EXPECT_EQ(fixed->ticks, 1);
    EXPECT_EQ(seconds->ticks, 1);
    scene.StepFrames(60);
    EXPECT_EQ(frame->ticks, 61);
    EXPECT_EQ(fixed->ticks, 51);  // after each of the 50 physics steps
    EXPECT_EQ(seconds->ticks, 3); // at 0.5 s and 1.0 s
}

// A routine waiting for the physics step resumes after the world step, inside the fixed phase.
class PhysicsProbe : public IPhysicsStep
{
  public:
    void Step(float) override { g_events.push_back("world.Step"); }
};

TEST_F(SceneTest, PhysicsStepWaitResumesAfterTheWorldStep)
{
    PhysicsProbe probe;
    scene.SetPhysics(&probe);
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    scene.StepFrame();
    r->StartRoutine("p",
                    [](Recorder* self) -> Routine
                    {
                        co_await WaitForFixedUpdate{};
                        g_events.push_back(std::string("resumed dt=") +
                                           (Time::DeltaTime() == Time::kFixedDeltaTime ? "fixed" : "frame"));
                        (void)self;
                    }(r));
    g_events.clear();
    scene.StepFrames(2);
    ASSERT_GE(g_events.size(), 2u);
    EXPECT_EQ(g_events[0], "world.Step");
    EXPECT_EQ(g_events[1], "resumed dt=fixed");
    scene.SetPhysics(nullptr);
}

TEST_F(SceneTest, DeactivationStopsRoutinesButKeepsDelayedCalls)
{
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    r->StartRoutine("f", r->Ticker(WaitKind::NextFrame));
    r->Invoke("Ping", 0.2f);
    n->SetActive(false);
    EXPECT_FALSE(r->IsRoutineRunning("f"));
    g_events.clear();
    scene.StepFrames(20);
    EXPECT_EQ(r->ticks, 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Ping"}));

    // Starting a routine on an inactive node does nothing but log an error.
    r->StartRoutine("g", r->Ticker(WaitKind::NextFrame));
    EXPECT_EQ(r->ticks, 1);
    EXPECT_TRUE(Debug::HasLineContaining("routine g could not start"));
}

TEST_F(SceneTest, StopByNameAndSelfStop)
{
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    r->StartRoutine("x", r->Ticker(WaitKind::NextFrame));
    r->StartRoutine("x", r->Ticker(WaitKind::NextFrame));
    r->StartRoutine("y", r->Ticker(WaitKind::NextFrame));
    EXPECT_EQ(r->ticks, 3);
    r->StopRoutine("x");
    scene.StepFrame();
    EXPECT_EQ(r->ticks, 4);

    auto* s = n->AddComponent<Recorder>();
    s->StartRoutine("self", s->StopsItself());
    scene.StepFrames(3);
    EXPECT_EQ(s->ticks, 2);
    EXPECT_FALSE(s->IsRoutineRunning("self"));
}

TEST_F(SceneTest, DestroyedBehaviourGetsNoFurtherCalls)
{
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>();
    r->logUpdate = true;
    scene.StepFrame();
    r->StartRoutine("f", r->Ticker(WaitKind::NextFrame));
    r->Invoke("Ping", 0.0f);
    Delegate<> list;
    list.Add(r, &Recorder::Ping);
    Handle<Recorder> handle(r);
    const int ticksBefore = Recorder::totalTicks;
    scene.Destroy(n);
    g_events.clear();
    list.Invoke();
    scene.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Recorder::totalTicks, ticksBefore); // the routine got no further step
    EXPECT_FALSE(list.HasTargets());              // the dead target was dropped
}

// Members that were raw pointers became handles and kept their `!= nullptr` checks: such a check
// has to see the target going, not only an empty handle.
TEST_F(SceneTest, HandleComparedWithNullReadsItsTarget)
{
    Handle<Node> empty;
    EXPECT_TRUE(empty == nullptr);
    Node* n = scene.CreateNode("a");
    Handle<Node> handle(n);
    EXPECT_TRUE(handle != nullptr);
    scene.Destroy(n);
    EXPECT_TRUE(handle == nullptr); // pending destruction already reads as gone
    scene.StepFrame();
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(nullptr == handle);
    EXPECT_TRUE(static_cast<bool>(handle.Id())); // it still names the old slot
}

class SelfRemover : public Behaviour
{
    TS_BEHAVIOUR(SelfRemover)
  public:
    Delegate<int>* list = nullptr;
    std::vector<int>* seen = nullptr;
    int id = 0;
    void OnCall(int v)
    {
        seen->push_back(id * 100 + v);
        if (id == 1)
        {
            list->Remove(this, &SelfRemover::OnCall);
            list->Add(this, &SelfRemover::OnOther); // only later invokes see it
        }
    }
    void OnOther(int v) { seen->push_back(-v); }
};
TS_REGISTER(SelfRemover, Behaviour, [](TypeBuilder<SelfRemover>&) {})

TEST_F(SceneTest, CallbackListSnapshotAndRemoveLastEqual)
{
    Delegate<int> list;
    std::vector<int> seen;
    Node* n = scene.CreateNode("a");
    auto* a = n->AddComponent<SelfRemover>();
    auto* b = n->AddComponent<SelfRemover>();
    a->id = 1;
    b->id = 2;
    for (auto* s : {a, b})
    {
        s->list = &list;
        s->seen = &seen;
    }
    list.Add(a, &SelfRemover::OnCall);
    list.Add(b, &SelfRemover::OnCall);
    list.Invoke(7);
    EXPECT_EQ(seen, (std::vector<int>{107, 207})); // b still ran after a removed itself
    seen.clear();
    list.Invoke(8);
    EXPECT_EQ(seen, (std::vector<int>{208, -8}));

    // Remove takes out the last equal target only.
    Delegate<int> dup;
    dup.Add(b, &SelfRemover::OnOther);
    dup.Add(a, &SelfRemover::OnOther);
    dup.Add(b, &SelfRemover::OnOther);
    dup.Remove(b, &SelfRemover::OnOther);
    EXPECT_EQ(dup.Count(), 2u);
    dup.Remove(a, &SelfRemover::OnCall); // not equal: same object, other operation
    EXPECT_EQ(dup.Count(), 2u);
    seen.clear();
    dup.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{-1, -1}));
}

// A behaviour enabled by its parent's activation walk takes an earlier sibling out: that would shift
// the list being walked and leave the last sibling inactive. The move is refused and said.
TEST_F(SceneTest, ChildrenCannotLeaveANodeWhileItActivatesThem)
{
    Node* p = scene.CreateNode("p");
    p->SetActive(false);
    Node* a = scene.CreateNode("a", p);
    Node* b = scene.CreateNode("b", p);
    Node* c = scene.CreateNode("c", p);
    c->AddComponent<Recorder>()->label = "c";
    b->AddComponent<Rehomer>()->evict = a;
    p->SetActive(true);
    EXPECT_EQ(a->Parent(), p);
    EXPECT_TRUE(c->ActiveInHierarchy());
    ASSERT_EQ(b->ChildCount(), 1u); // a child added during the walk is fine and gets activated
    EXPECT_TRUE(b->Child(0)->ActiveInHierarchy());
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_EQ(Debug::Captured(),
              (std::vector<std::string>{"Node a cannot leave p while that node is being activated or "
                                        "deactivated; move it from Start, a delayed call or a routine"}));

    // Outside the walk the same move goes through.
    a->SetParent(nullptr);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(p->ChildCount(), 2u);
}

TEST_F(SceneTest, WorldTransformComposesThroughParents)
{
    Node* p = scene.CreateNode("p");
    p->SetLocalPosition({1, 2, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    Node* c = scene.CreateNode("c", p);
    c->SetLocalPosition({1, 0, 0});
    Vector3 w = c->Position();
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, 4.0f, 1e-5f);
    c->SetPosition({5, 5, 0});
    EXPECT_NEAR(c->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(c->Position().y, 5.0f, 1e-5f);
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->LocalPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(c->LocalEulerAngles().z, 90.0f, 1e-5f);
    EXPECT_NEAR(c->LocalScale().x, 2.0f, 1e-5f);
}
// World values are cached: every change above a node must reach it, read or not in between.
TEST_F(SceneTest, CachedWorldTransformFollowsAncestorsAndReparenting)
{
    Node* top = scene.CreateNode("top");
    Node* mid = scene.CreateNode("mid", top);
    Node* leaf = scene.CreateNode("leaf", mid);
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(leaf->Position().x, 2.0f, 1e-5f); // all three cached now

    const unsigned before = leaf->TransformVersion();
    leaf->SetLocalPosition({1, 0, 0}); // the value it has: nothing moved
    mid->SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(leaf->TransformVersion(), before);

    // Changes two levels up, with the middle node never read in between.
    top->SetLocalEulerAngles({0, 0, 90});
    top->SetLocalScale({3, 3, 1});
    EXPECT_NE(leaf->TransformVersion(), before);
    EXPECT_NEAR(leaf->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(leaf->Position().y, 6.0f, 1e-5f);
    EXPECT_NEAR(leaf->EulerAngles().z, 90.0f, 1e-5f);
    EXPECT_NEAR(leaf->LossyScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(leaf->Up().x, -1.0f, 1e-5f);
    top->SetLocalPosition({10, 0, 0});
    EXPECT_NEAR(leaf->Position().x, 10.0f, 1e-5f);
    Vector3 back = mid->InverseTransformPoint(leaf->Position());
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);

    // Moved under another parent, keeping its local values, then that parent moves.
    Node* other = scene.CreateNode("other");
    other->SetLocalPosition({-5, 0, 0});
    leaf->SetParent(other, false);
    EXPECT_NEAR(leaf->Position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(leaf->EulerAngles().z, 0.0f, 1e-5f);
    other->SetLocalPosition({-6, 1, 0});
    EXPECT_NEAR(leaf->Position().x, -5.0f, 1e-5f);
    EXPECT_NEAR(leaf->Position().y, 1.0f, 1e-5f);
    top->SetLocalPosition({0, 0, 0}); // its old parent's moves no longer reach it
    EXPECT_NEAR(leaf->Position().x, -5.0f, 1e-5f);
}
// Engine components are found through a slot on their node; it must follow removals.
TEST_F(SceneTest, EngineComponentLookupFollowsDestruction)
{
    Node* n = scene.CreateNode("ui");
    n->AddComponent<Recorder>();
    UIRect* first = n->AddComponent<UIRect>();
    UIRect* second = n->AddComponent<UIRect>();
    EXPECT_EQ(n->GetComponent<UIRect>(), first);
    EXPECT_EQ(n->GetComponent<UIImage>(), nullptr);
    scene.Destroy(first);
    EXPECT_EQ(n->GetComponent<UIRect>(), second); // before the removal is carried out
    scene.StepFrame();
    EXPECT_EQ(n->GetComponent<UIRect>(), second);
    scene.Destroy(second);
    scene.StepFrame();
    EXPECT_EQ(n->GetComponent<UIRect>(), nullptr);
    UIRect* third = n->AddComponent<UIRect>();
    EXPECT_EQ(n->GetComponent<UIRect>(), third);
    EXPECT_EQ(n->GetComponentInParent<UIRect>(), third);
}
// In its Update, enables one recorder and switches another off and on again.
class Switcher : public Behaviour
{
    TS_BEHAVIOUR(Switcher)
  public:
    Behaviour* enable = nullptr;
    Behaviour* toggle = nullptr;
    void Update() override
    {
        g_events.push_back("switcher.Update");
        if (enable != nullptr)
        {
            enable->SetEnabled(true);
            toggle->SetEnabled(false);
            toggle->SetEnabled(true);
            enable = nullptr;
        }
    }
};
TS_REGISTER(Switcher, Behaviour, [](TypeBuilder<Switcher>&) {})

// Behaviours that join the update list during Update wait for the next frame and then run in the
// order they joined; one switched off and on again mid-round loses its old place.
TEST_F(SceneTest, UpdateListChangesDuringARoundTakeEffectNextFrame)
{
    Node* n = scene.CreateNode("a");
    auto* s = n->AddComponent<Switcher>();
    auto* b = n->AddComponent<Recorder>();
    auto* c = n->AddComponent<Recorder>();
    b->label = "b";
    c->label = "c";
    b->logUpdate = c->logUpdate = true;
    scene.StepFrame();
    c->SetEnabled(false);
    s->enable = c;
    s->toggle = b;
    g_events.clear();
    scene.StepFrame();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"switcher.Update", "c.OnEnable", "b.OnDisable", "b.OnEnable"}));
    g_events.clear();
    scene.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"switcher.Update", "c.Update", "b.Update"}));
}
// Only an Update: it sits in the update list without a place in the physics step's list.
class UpdateOnly : public Behaviour
{
    TS_BEHAVIOUR(UpdateOnly)
  public:
    std::string label;
    void Update() override { g_events.push_back(label + ".Update"); }
};
TS_REGISTER(UpdateOnly, Behaviour, [](TypeBuilder<UpdateOnly>&) {})

// Behaviours leaving and coming back over many frames, several of them in one frame, some with a
// physics step call and some without: each hook calls exactly the ones in the frame that have it,
// in the order they (re)joined the frame.
TEST_F(SceneTest, HookCallsFollowBehavioursLeavingAndRejoiningAcrossFrames)
{
    Node* n = scene.CreateNode("a");
    std::vector<Behaviour*> all;
    for (int i = 0; i < 8; ++i)
    {
        if (i % 3 == 1)
        {
            auto* u = n->AddComponent<UpdateOnly>();
            u->label = std::to_string(i);
            all.push_back(u);
            continue;
        }
        auto* r = n->AddComponent<Recorder>();
        r->label = std::to_string(i);
        r->logUpdate = r->logFixed = true;
        all.push_back(r);
    }
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
    scene.StepFrame();
    // Per round: who leaves, then who comes back (and goes last).
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> rounds = {
        {{2}, {}},     {{0, 5}, {}},     {{7}, {2}},      {{3}, {0}},
        {{1, 4}, {5}}, {{2, 0, 6}, {1}}, {{}, {4, 2, 0}}, {{5, 1, 3}, {7, 6}},
    };
    for (const auto& [leave, back] : rounds)
    {
        for (int i : leave)
        {
            all[static_cast<size_t>(i)]->SetEnabled(false);
            std::erase(order, i);
        }
        for (int i : back)
        {
            all[static_cast<size_t>(i)]->SetEnabled(true);
            order.push_back(i);
        }
        g_events.clear();
        scene.StepFrames(3); // two or three physics steps
        std::vector<std::string> fixed;
        std::vector<std::string> updates;
        for (const std::string& e : g_events)
        {
            (e.ends_with(".FixedUpdate") ? fixed : updates).push_back(e.substr(0, e.find('.')));
        }
        std::vector<std::string> everyUpdate;
        std::vector<std::string> everyFixed;
        for (int k = 0; k < 3; ++k)
        {
            for (int i : order)
            {
                everyUpdate.push_back(std::to_string(i));
                if (i % 3 != 1)
                {
                    everyFixed.push_back(std::to_string(i));
                }
            }
        }
        EXPECT_EQ(updates, everyUpdate);
        ASSERT_GE(fixed.size() * 3, everyFixed.size() * 2);
        ASSERT_LE(fixed.size(), everyFixed.size());
        EXPECT_EQ(fixed, std::vector<std::string>(everyFixed.begin(),
                                                  everyFixed.begin() + static_cast<long>(fixed.size())));
    }
}

// Delayed calls made while a later one waits, or after the earliest was cancelled, each run in the
// frame their time comes (frames of 1/60 s).
TEST_F(SceneTest, DelayedCallsRunOnTimeWhateverElseWaits)
{
    Node* n = scene.CreateNode("a");
    std::vector<Recorder*> r;
    for (int i = 0; i < 5; ++i)
    {
        r.push_back(n->AddComponent<Recorder>());
        r.back()->label = std::to_string(i);
    }
    scene.StepFrame();
    g_events.clear();
    r[0]->Invoke("Ping", 2.0f);  // frame 120
    r[1]->Invoke("Ping", 0.5f);  // frame 30
    r[2]->Invoke("Ping", 0.25f); // frame 15, cancelled
    r[2]->CancelInvoke("Ping");
    std::vector<std::pair<std::string, int>> ran;
    for (int frame = 1; frame <= 130; ++frame)
    {
        if (frame == 10)
        {
            r[3]->Invoke("Ping", 0.1f); // six frames on: frame 15
        }
        if (frame == 40)
        {
            r[4]->Invoke("Ping", 0.0f); // this frame
        }
        scene.StepFrame();
        for (const std::string& e : g_events)
        {
            ran.emplace_back(e, frame);
        }
        g_events.clear();
    }
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, int>>{
                       {"3.Ping", 15}, {"1.Ping", 30}, {"4.Ping", 40}, {"0.Ping", 120}}));
}

// In its Update, destroys what it was given: later ones in the round get no call from then on.
class Destroyer : public Behaviour
{
    TS_BEHAVIOUR(Destroyer)
  public:
    Behaviour* behaviour = nullptr;
    Node* node = nullptr;
    void Update() override
    {
        GetScene()->Destroy(behaviour);
        GetScene()->Destroy(node);
        behaviour = nullptr;
        node = nullptr;
    }
};
TS_REGISTER(Destroyer, Behaviour, [](TypeBuilder<Destroyer>&) {})

TEST_F(SceneTest, BehavioursDestroyedDuringARoundGetNoFurtherCallsInIt)
{
    Node* a = scene.CreateNode("a");
    auto* first = a->AddComponent<Recorder>();
    auto* destroyer = a->AddComponent<Destroyer>();
    auto* mine = a->AddComponent<Recorder>();
    auto* kept = a->AddComponent<Recorder>();
    Node* doomed = scene.CreateNode("doomed");
    Node* child = scene.CreateNode("child", doomed);
    auto* below = child->AddComponent<Recorder>();
    first->label = "first";
    mine->label = "mine";
    kept->label = "kept";
    below->label = "below";
    for (Recorder* r : {first, mine, kept, below})
    {
        r->logUpdate = true;
    }
    scene.StepFrame();
    destroyer->behaviour = mine;
    destroyer->node = doomed;
    g_events.clear();
    scene.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.Update", "kept.Update", "mine.OnDisable",
                                                  "mine.OnDestroy", "below.OnDisable", "below.OnDestroy"}));
    g_events.clear();
    scene.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.Update", "kept.Update"}));
}

// In its first Update, makes a node with a recorder and destroys it again: the recorder is freed
// at the end of that frame while it still waits for its Start.
class Spawner : public Behaviour
{
    TS_BEHAVIOUR(Spawner)
  public:
    void Update() override
    {
        if (!spawned)
        {
            spawned = true;
            Node* n = GetScene()->CreateNode("spawned");
            n->AddComponent<Recorder>()->label = "spawned";
            GetScene()->Destroy(n);
        }
    }
    bool spawned = false;
};
TS_REGISTER(Spawner, Behaviour, [](TypeBuilder<Spawner>&) {})

TEST_F(SceneTest, BehaviourFreedBeforeItsStartIsLeftOutOfTheStarts)
{
    scene.CreateNode("a")->AddComponent<Spawner>();
    Node* late = scene.CreateNode("late");
    scene.StepFrame(); // the spawner's Start and its first Update
    late->AddComponent<Recorder>()->label = "late";
    scene.StepFrames(2);
    // Labels are set after AddComponent's Awake and OnEnable, which log as "r".
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "spawned.OnDisable", "spawned.OnDestroy",
                                        "r.Awake", "r.OnEnable", "late.Start"}));
}
// A routine that waits on something else each step: next frame, end of frame, a physics step.
Routine Wanderer(Recorder* self)
{
    while (true)
    {
        ++self->ticks;
        co_await NextFrame{};
        ++self->ticks;
        co_await WaitForEndOfFrame{};
        ++self->ticks;
        co_await WaitForFixedUpdate{};
    }
}

// The frame skips a phase nobody waits for: routines stopped while waiting, stopped with their
// node, or moving from one wait to another must leave the others of that phase running.
TEST_F(SceneTest, RoutinesOfAPhaseRunOnWhenOthersOfItStopOrMoveOn)
{
    Node* n = scene.CreateNode("a");
    auto* kept = n->AddComponent<Recorder>();
    auto* stopped = n->AddComponent<Recorder>();
    Node* doomed = scene.CreateNode("doomed");
    auto* gone = doomed->AddComponent<Recorder>();
    auto* wanderer = n->AddComponent<Recorder>();
    kept->StartRoutine("e", kept->Ticker(WaitKind::EndOfFrame));
    stopped->StartRoutine("e", stopped->Ticker(WaitKind::EndOfFrame));
    gone->StartRoutine("e", gone->Ticker(WaitKind::EndOfFrame));
    wanderer->StartRoutine("w", Wanderer(wanderer));
    stopped->StopRoutine("e");
    scene.Destroy(doomed);
    scene.StepFrames(3);
    EXPECT_EQ(kept->ticks, 4);
    EXPECT_EQ(stopped->ticks, 1);
    // Five physics steps in six frames (none in the first): the wanderer's next frame and end of
    // frame come in frames 1, 3 and 5, its physics steps in frames 2, 4 and 6.
    scene.StepFrames(3);
    EXPECT_EQ(kept->ticks, 7);
    EXPECT_EQ(wanderer->ticks, 10);

    // With every end-of-frame routine gone, a new one still gets its phase.
    kept->StopRoutine("e");
    scene.StepFrame();
    stopped->StartRoutine("again", stopped->Ticker(WaitKind::EndOfFrame));
    scene.StepFrames(2);
    EXPECT_EQ(stopped->ticks, 4);
    EXPECT_EQ(kept->ticks, 7);
}

// Stops its own routine in its second step, then waits once more (where it ends).
Routine Quitter(Recorder* self)
{
    ++self->ticks;
    co_await WaitForEndOfFrame{};
    ++self->ticks;
    self->StopRoutine("q");
    co_await WaitForEndOfFrame{};
    ++self->ticks;
}

// A routine that stops itself while it runs leaves its phase to the others of it, and a phase left
// empty that way still runs the next routine that waits for it.
TEST_F(SceneTest, RoutineStoppingItselfInItsStepLeavesItsPhaseToTheOthers)
{
    Node* n = scene.CreateNode("a");
    auto* quitter = n->AddComponent<Recorder>();
    auto* kept = n->AddComponent<Recorder>();
    quitter->StartRoutine("q", Quitter(quitter));
    kept->StartRoutine("e", kept->Ticker(WaitKind::EndOfFrame));
    scene.StepFrames(3);
    EXPECT_EQ(quitter->ticks, 2);
    EXPECT_FALSE(quitter->IsRoutineRunning("q"));
    EXPECT_EQ(kept->ticks, 4);

    kept->StopRoutine("e");
    quitter->StartRoutine("q", Quitter(quitter));
    scene.StepFrames(2);
    EXPECT_EQ(quitter->ticks, 4);
    EXPECT_EQ(kept->ticks, 4);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

// Only lifecycle calls a class has are skipped: one derived from a registered class without
// registering itself gets them all, its Start and Update included.
class UnregisteredChild : public Switcher
{
  public:
    void Start() override { g_events.push_back("child.Start"); }
    void Update() override { g_events.push_back("child.Update"); }
};

// No per-frame call at all: it is in the frame without being walked.
class Quiet : public Behaviour
{
    TS_BEHAVIOUR(Quiet)
};
TS_REGISTER(Quiet, Behaviour, [](TypeBuilder<Quiet>&) {})

TEST_F(SceneTest, StartAndUpdateReachClassesThatDidNotRegister)
{
    Node* n = scene.CreateNode("a");
    n->AddComponent<UnregisteredChild>();
    n->AddComponent<Recorder>();
    auto* quiet = n->AddComponent<Quiet>();
    scene.StepFrames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "child.Start", "r.Start",
                                                  "child.Update", "child.Update"}));
    EXPECT_EQ(scene.ActiveBehaviourCount(), 3u);
    quiet->SetEnabled(false);
    EXPECT_EQ(scene.ActiveBehaviourCount(), 2u);
    quiet->SetEnabled(true);
    EXPECT_EQ(scene.ActiveBehaviourCount(), 3u);
}
} // namespace
