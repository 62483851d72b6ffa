// Animation controllers: transitions, triggers, exit times, events, tracks, and refused texts.

#include "engine/Animator.h"

#include "engine/AnimatorController.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Storage.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Runs animation controllers written as JSON through a scene stepped frame by frame, and compares
// the states, event calls, sprites, scales, colours and collider sizes that come out. A test
// usually builds a controller with Make, hangs it on a node with Animated, changes parameters and
// steps. The first step enters a state at time 0 and later ones add a sixtieth of a second, so 31
// steps put a one-second clip at 0.5. Listener handlers append to the shared g_calls, which gives
// calls from several listeners one common order. The fixture empties that list, the captured log
// and the controller cache before each test.
std::vector<std::string> g_calls;

// Records the operations animation events call on it.
class Listener : public Behaviour
{
    TS_BEHAVIOUR(Listener)
  public:
    // Tells listeners on the same node apart in g_calls; the test with several listeners names the
    // others "m" and "x".
    std::string label = "l";
    // Lets a test act in the middle of event dispatch, for example destroy a behaviour or switch
    // state.
    std::function<void()> onA;
    void A()
    {
        // Logged before onA runs, so the call is on record even when the callback destroys this
        // listener's node.
        g_calls.push_back(label + ".A");
        if (onA)
        {
            onA();
        }
    }
    void B() { g_calls.push_back(label + ".B"); }
    void C() { g_calls.push_back(label + ".C"); }
    void D() { g_calls.push_back(label + ".D"); }
    // Logged without the label: the spring example has a single listener and compares the bare
    // words.
    void OnSpringPushed() { g_calls.push_back("pushed"); }
    void OnSpringRested() { g_calls.push_back("rested"); }
};

// Events name their operation as text in the JSON, so these strings have to match the "operation"
// values there, whatever the C++ methods are called.
TS_REGISTER(Listener, Behaviour,
            [](TypeBuilder<Listener>& t)
            {
                t.Operation("A", &Listener::A);
                t.Operation("B", &Listener::B);
                t.Operation("C", &Listener::C);
                t.Operation("D", &Listener::D);
                t.Operation("OnSpringPushed", &Listener::OnSpringPushed);
                t.Operation("OnSpringRested", &Listener::OnSpringRested);
            })

std::shared_ptr<const AnimatorController> Make(const std::string& text)
{
    // The second argument names the controller in log messages, as "bad" does in "animation
    // controller bad: ...".
    auto c = AnimatorController::FromText(text, "test");
    // A refused text gives null and a log line, and the last captured line is printed with the
    // failure. EXPECT does not stop the test, so the caller still receives the null.
    EXPECT_NE(c, nullptr) << (Debug::Captured().empty() ? "" : Debug::Captured().back());
    return c;
}

// One state playing `clip`, nothing else.
std::string OneState(const std::string& clip)
{
    // The clip is pasted in as raw text, which lets the refusal cases pass a faulty clip through
    // the same helper.
    return R"({"states": [{"name": "S", "clip": )" + clip + "}]}";
}

// GoogleTest builds a new fixture for each test, so the scene starts empty each time; the log and
// the cache are static and have to be cleared by hand.
class AnimatorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_calls.clear();
        Debug::SetEcho(false);
        Debug::ClearCapture();
        // Controllers are cached by name, so one left from an earlier test could be returned in
        // place of a fresh load.
        AnimatorController::ClearCache();
    }
    void TearDown() override { AnimatorController::ClearCache(); }

    // The Listener is there so that events have something to call. A null controller is accepted,
    // which the missing-resource test relies on. The returned pointer belongs to the scene's node
    // and must not be used once that node is destroyed.
    Animator* Animated(const std::shared_ptr<const AnimatorController>& c, const std::string& name = "n")
    {
        Node* n = scene.CreateNode(name);
        n->AddComponent<Listener>();
        auto* a = n->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }

    Scene scene;
};

// ---------------------------------------------------------------------------------------------
// The shipped example, through the registered "controller" field as a template would set it

TEST_F(AnimatorTest, ExampleSpringSquashesOnTriggerFiresItsEventsAndReturnsToIdle)
{
    Node* n = scene.CreateNode("spring");
    n->AddComponent<Listener>();
    auto* sprite = n->AddComponent<SpriteRenderer>();
    auto* a = n->AddComponent<Animator>();
    const FieldInfo* field = Animator::StaticType().FindField("controller");
    ASSERT_NE(field, nullptr);
    // The value is a resource name, so applying the field has to load the controller too; the
    // checks below confirm that it did and that nothing was logged.
    field->apply(*a, nlohmann::json("Animations/Example"), RefContext{});
    ASSERT_NE(a->Controller(), nullptr);
    EXPECT_TRUE(Debug::Captured().empty());

    scene.StepFrames(10);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(sprite->Sprite(), "Obstacles/Spring0");

    a->SetTrigger("SpringAni");
    // Setting the trigger changes no state by itself. This step takes the transition and enters
    // Squash at time 0, and the new sprite shows in the same frame.
    scene.StepFrame();
    EXPECT_EQ(a->CurrentStateName(), "Squash");
    EXPECT_EQ(sprite->Sprite(), "Obstacles/Spring1");

    scene.StepFrames(6); // 0.1 s in: fully squashed, and the push event
    EXPECT_NEAR(n->LocalScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(n->LocalScale().y, 0.6f, 1e-4f);
    EXPECT_NEAR(sprite->GetColor().g, 0.8f, 1e-4f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pushed"}));

    scene.StepFrames(24); // the end of the clip
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pushed", "rested"}));
    // 6 + 24 frames are 0.5 s, the clip's length. A clip that does not loop stops at 1.0, and its
    // state lasts one more step before the exit time is acted on.
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.0f);
    EXPECT_TRUE(a->IsInState("Squash"));

    scene.StepFrame(); // exit time reached: back to idle, and the used trigger does not bring it back
    EXPECT_TRUE(a->IsInState("Idle"));
    scene.StepFrames(5);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(g_calls.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Transitions

TEST_F(AnimatorTest, BoolAndFloatConditions)
{
    // The four transitions leave Idle on one condition each. "shut" defaults to true because its
    // condition waits for false; with a false default the untouched case would leave Idle at once.
    auto c = Make(R"({
        "parameters": [{"name": "open", "type": "bool"}, {"name": "shut", "type": "bool", "default": true},
                       {"name": "speed", "type": "float", "default": 0}],
        "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "Open", "clip": {"length": 1}},
                   {"name": "Unshut", "clip": {"length": 1}}, {"name": "Fast", "clip": {"length": 1}},
                   {"name": "Slow", "clip": {"length": 1}}],
        "transitions": [
            {"from": "Idle", "to": "Open", "conditions": [{"parameter": "open", "is": true}]},
            {"from": "Idle", "to": "Unshut", "conditions": [{"parameter": "shut", "is": false}]},
            {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "speed", "greater": 0.5}]},
            {"from": "Idle", "to": "Slow", "conditions": [{"parameter": "speed", "less": -0.5}]}]})");
    struct Case
    {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // Both float comparisons are strict: 0.5 is not greater than 0.5 and stays in Idle, 0.6 goes
    // to Fast, and -0.6 is less than -0.5 and goes to Slow.
    const Case cases[] = {
        {"defaults", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("open", true); }, "Open"},
        {"bool false", [](Animator& a) { a.SetBool("shut", false); }, "Unshut"},
        {"float at threshold", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("speed", 0.6f); }, "Fast"},
        {"float below", [](Animator& a) { a.SetFloat("speed", -0.6f); }, "Slow"},
    };
    for (const Case& k : cases)
    {
        // Parameter values belong to the animator, not to the shared controller, so a new node per
        // case starts from the defaults again.
        Animator* a = Animated(c);
        // Enters Idle with the defaults first, so the next step has a real transition to take.
        scene.StepFrame();
        k.set(*a);
        scene.StepFrame();
        EXPECT_EQ(a->CurrentStateName(), k.expected) << k.what;
    }
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndWaitsWhileNoneUsesIt)
{
    // Hit lasts 0.1 s, or six frames, and the seventh frame after entry takes its exit transition
    // back to Idle.
    auto c = Make(R"({
        "parameters": [{"name": "hit", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}}, {"name": "Hit", "clip": {"length": 0.1}}],
        "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"parameter": "hit"}]},
                        {"from": "Hit", "to": "Idle", "exitTime": 1}]})");
    Animator* a = Animated(c);
    scene.StepFrame();
    a->SetTrigger("hit");
    scene.StepFrame();
    ASSERT_TRUE(a->IsInState("Hit"));
    scene.StepFrames(7); // 0.1 s played, then back
    ASSERT_TRUE(a->IsInState("Idle"));
    scene.StepFrames(3);
    EXPECT_TRUE(a->IsInState("Idle")) << "the trigger was consumed";

    // Set while in Hit, where no transition uses it: kept until Idle takes it.
    a->SetTrigger("hit");
    // Idle uses up the trigger here and enters Hit, so the next SetTrigger falls in a state with
    // no transition for it.
    scene.StepFrame();
    a->SetTrigger("hit");
    scene.StepFrames(7);
    // The seventh frame has just returned to Idle with the trigger still waiting. One step takes
    // one transition, so Hit follows only on the next frame.
    EXPECT_TRUE(a->IsInState("Idle"));
    scene.StepFrame();
    EXPECT_TRUE(a->IsInState("Hit"));

    // ResetTrigger takes it back before it is used.
    scene.StepFrames(8);
    ASSERT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("hit");
    // No step runs between the set and the reset, so no transition gets to see the trigger.
    a->ResetTrigger("hit");
    scene.StepFrames(3);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirStateUnlessTriggered)
{
    // Idle to Walk is written first on purpose: if written order decided, Walk would win below
    // when both bools are true.
    auto c = Make(R"({
        "parameters": [{"name": "walk", "type": "bool"}, {"name": "dead", "type": "bool"},
                       {"name": "hit", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "Walk", "clip": {"length": 1}},
                   {"name": "Dead", "clip": {"length": 1}}, {"name": "Hit", "clip": {"length": 1}}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walk", "is": true}]},
                        {"from": "*", "to": "Dead", "conditions": [{"parameter": "dead", "is": true}]},
                        {"from": "*", "to": "Hit", "conditions": [{"parameter": "hit"}]}]})");
    Animator* a = Animated(c);
    scene.StepFrame();
    a->SetBool("walk", true);
    a->SetBool("dead", true);
    // Both conditions become true in the same frame, which is what makes the precedence visible.
    scene.StepFrame();
    EXPECT_TRUE(a->IsInState("Dead"));
    scene.StepFrames(30);
    // "dead" stays true for these 30 frames. Were the state entered again on each of them, the
    // time would still be 0 instead of 30/60 = 0.5.
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4f) << "a bool any-state transition must not restart its state";

    Animator* b = Animated(c, "b");
    scene.StepFrame();
    b->SetTrigger("hit");
    // One frame to enter Hit and thirty to play half of its one-second clip.
    scene.StepFrames(31);
    ASSERT_TRUE(b->IsInState("Hit"));
    EXPECT_NEAR(b->NormalizedTime(), 0.5f, 1e-4f);
    b->SetTrigger("hit");
    // The any-state transition leads from Hit to Hit, and entering again puts the clip back to
    // time 0.
    scene.StepFrame();
    EXPECT_TRUE(b->IsInState("Hit"));
    EXPECT_FLOAT_EQ(b->NormalizedTime(), 0.0f) << "a trigger any-state transition restarts its state";
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheGivenNormalizedTime)
{
    // An exit time above 1 works for Loop because its normalized time keeps counting past the
    // first round. On a clip that does not loop it is refused, as the "never reached" case shows.
    auto c = Make(R"({
        "states": [{"name": "Once", "clip": {"length": 0.5}}, {"name": "Loop", "clip": {"length": 0.2, "loop": true}},
                   {"name": "End", "clip": {"length": 1}}],
        "transitions": [{"from": "Once", "to": "Loop", "exitTime": 1.0},
                        {"from": "Loop", "to": "End", "exitTime": 2.5}]})");
    Animator* a = Animated(c);
    scene.StepFrame(); // entered at time 0
    // 29 frames are 0.483 s, just short of the clip's 0.5 s.
    scene.StepFrames(29);
    EXPECT_TRUE(a->IsInState("Once"));
    scene.StepFrame(); // 0.5 s: the end of the clip
    EXPECT_TRUE(a->IsInState("Once"));
    // The end was reached in the previous step, and the transition is taken one step later,
    // entering Loop at time 0.
    scene.StepFrame();
    EXPECT_TRUE(a->IsInState("Loop"));
    scene.StepFrames(29); // 2.5 loops of 0.2 s are 30 frames
    EXPECT_TRUE(a->IsInState("Loop"));
    // Normalized time counts whole loops and does not wrap: 29 frames of a 12-frame loop are about
    // 2.42.
    EXPECT_GT(a->NormalizedTime(), 2.0f);
    // The first of these frames reaches 2.5 and the second takes the transition.
    scene.StepFrames(2);
    EXPECT_TRUE(a->IsInState("End"));
}

// ---------------------------------------------------------------------------------------------
// Events

TEST_F(AnimatorTest, EventsFireInTimeOrderOnceForAClipThatDoesNotLoop)
{
    // Written out of order on purpose: they are sorted, equal times keep their written order.
    auto c = Make(OneState(R"({"length": 0.5, "events": [
        {"time": 0.5, "operation": "D"}, {"time": 0.1, "operation": "B"},
        {"time": 0.1, "operation": "C"}, {"time": 0, "operation": "A"}]})"));
    Animator* a = Animated(c);
    scene.StepFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A"})) << "an event at 0 fires on entry";
    // Five frames are 0.083 s, still before the events at 0.1.
    scene.StepFrames(5);
    EXPECT_EQ(g_calls.size(), 1u);
    scene.StepFrame(); // 0.1 s
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A", "l.B", "l.C"}));
    scene.StepFrames(24); // 0.5 s, the end
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A", "l.B", "l.C", "l.D"}));
    scene.StepFrames(60);
    EXPECT_EQ(g_calls.size(), 4u) << "a held last frame fires nothing more";

    // One frame that covers the whole clip fires everything it passes, in order.
    g_calls.clear();
    // At this speed one frame covers a full second of clip, twice its length of 0.5.
    a->SetSpeed(60.0f);
    a->Play("S");
    // This step enters the state again at time 0 and fires A; the next one passes the remaining
    // events in one go.
    scene.StepFrame();
    scene.StepFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A", "l.B", "l.C", "l.D"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryLoop)
{
    auto c = Make(OneState(R"({"length": 0.25, "loop": true, "events": [
        {"time": 0, "operation": "A"}, {"time": 0.1, "operation": "B"}, {"time": 0.25, "operation": "D"}]})"));
    Animator* a = Animated(c);
    scene.StepFrame();
    scene.StepFrames(30); // 0.5 s: two full loops
    // Entry gives the first A. Each loop then gives B at 0.1 and D at its end, and the wrap to
    // time 0 gives A, so D comes before A at the seam. Two loops make 1 + 2 * 3 = 7 calls.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A", "l.B", "l.D", "l.A", "l.B", "l.D", "l.A"}));

    // Several loops in one frame.
    g_calls.clear();
    a->SetSpeed(30.0f); // 0.5 s of clip in one frame
    scene.StepFrame();
    // The clip stood exactly on a loop start whose A had already fired, so the frame begins with
    // B. The time a step starts from does not count again, while the time it ends on does.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.B", "l.D", "l.A", "l.B", "l.D", "l.A"}));
    // 0.5 s before and 0.5 s in this frame make 1 s, or four loops of 0.25 s.
    EXPECT_NEAR(a->NormalizedTime(), 4.0f, 1e-3f);
}

TEST_F(AnimatorTest, EventsSkipDestroyedBehavioursAndStopWhenTheStateChanges)
{
    auto c = Make(R"({"states": [
        {"name": "S", "clip": {"length": 1, "events": [{"time": 0.1, "operation": "A"}, {"time": 0.1, "operation": "B"},
                                                       {"time": 0.2, "operation": "C"}]}},
        {"name": "T", "clip": {"length": 1}}]})");
    Animator* a = Animated(c);
    Node* n = a->GetNode();
    // The listener Animated added comes first on the node, so it hears an event before the two
    // added below.
    auto* first = n->GetComponent<Listener>();
    auto* second = n->AddComponent<Listener>();
    second->label = "m";
    auto* gone = n->AddComponent<Listener>();
    gone->label = "x";
    scene.Destroy(gone); // pending destruction already: never called
    // The first listener's A destroys the second before the same event reaches it.
    first->onA = [&] { scene.Destroy(second); };
    // Entry plus six frames reach 0.1 s, where A and B are due but C at 0.2 is not. An event goes
    // to each live listener on the node, so "m" or "x" would show up here if either were still
    // called.
    scene.StepFrames(7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A", "l.B"}));

    // A handler that jumps to another state ends the step: the rest of the old clip's events do not fire.
    g_calls.clear();
    a->Play("S");
    first->onA = [&] { a->Play("T"); };
    a->SetSpeed(12.0f); // 0.2 s in one frame: A, B and C would all be due
    // The first frame enters S at time 0, and the second spans 0.2 s and reaches A, whose handler
    // switches to T.
    scene.StepFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A"}));
    EXPECT_TRUE(a->IsInState("T"));

    // A handler that destroys the node: nothing more, and no crash.
    g_calls.clear();
    a->Play("S");
    first->onA = [&] { scene.Destroy(n); };
    // The speed is still 12, so A comes in the second frame and the third runs without the node.
    // After this, a, n and first must not be touched, which is why only g_calls is checked.
    scene.StepFrames(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A"}));
}

// ---------------------------------------------------------------------------------------------
// Tracks

TEST_F(AnimatorTest, TracksAtKnownTimes)
{
    // Scale keys may have two or three numbers, and with two z stays 1. Colours may be arrays or
    // hex text, and "#ffffff" without an alpha part ends at alpha 1.
    auto c = Make(OneState(R"({"length": 1,
        "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [2, 3, 1]}],
        "color": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": "#ffffff"}],
        "sprite": [{"time": 0.2, "value": "s0"}, {"time": 0.5, "value": "s1"}],
        "colliderSize": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 1]}]})"));
    Node* n = scene.CreateNode("n");
    auto* r = n->AddComponent<SpriteRenderer>();
    // A sprite that is in no key, so the table can tell "not yet set by the track" from the first
    // key's value.
    r->SetSprite("start");
    auto* a = n->AddComponent<Animator>();
    std::vector<Vector2> sizes;
    // In place before the controller is set, so that it hears the entry value, which the final
    // count includes.
    a->ColliderSizeTarget = [&](Vector2 s) { sizes.push_back(s); };
    a->SetController(c);

    struct Expect
    {
        int frames; // since the entry frame
        Vector3 scale;
        // Stands for red and alpha alike, since the channels run together from 0 to 1.
        float color;
        const char* sprite;
        float width;
    };
    // Values between keys are linear. Frame 15 is 0.25 s, halfway to the scale key at 0.5: x = 1 +
    // 0.5 * 1 = 1.5 and y = 1 + 0.5 * 2 = 2. The width key lies at 1 s, so width = 1 + 0.25 * 2 =
    // 1.5. Scale holds its last key from frame 30 on. Rows must be in rising frame order, because
    // the loop steps the difference between them.
    const Expect table[] = {
        {0, {1, 1, 1}, 0.0f, "start", 1.0f}, // before the first sprite key nothing changes
        {6, {1.2f, 1.4f, 1}, 0.1f, "start", 1.2f},
        {12, {1.4f, 1.8f, 1}, 0.2f, "s0", 1.4f}, // a sprite key shows from its own time
        {15, {1.5f, 2, 1}, 0.25f, "s0", 1.5f},
        {30, {2, 3, 1}, 0.5f, "s1", 2.0f},
        {60, {2, 3, 1}, 1.0f, "s1", 3.0f},
        {120, {2, 3, 1}, 1.0f, "s1", 3.0f}, // held
    };
    // The entry frame, which the frame numbers in the table leave out.
    scene.StepFrame();
    int at = 0;
    for (const Expect& e : table)
    {
        scene.StepFrames(e.frames - at);
        at = e.frames;
        EXPECT_NEAR(n->LocalScale().x, e.scale.x, 1e-4f) << e.frames;
        EXPECT_NEAR(n->LocalScale().y, e.scale.y, 1e-4f) << e.frames;
        EXPECT_NEAR(n->LocalScale().z, e.scale.z, 1e-4f) << e.frames;
        EXPECT_NEAR(r->GetColor().r, e.color, 1e-4f) << e.frames;
        EXPECT_NEAR(r->GetColor().a, e.color, 1e-4f) << e.frames;
        EXPECT_EQ(r->Sprite(), e.sprite) << e.frames;
        EXPECT_NEAR(a->ColliderSize().x, e.width, 1e-4f) << e.frames;
        // Stops here when the hook was never called, as back() on an empty vector is undefined.
        ASSERT_FALSE(sizes.empty());
        EXPECT_NEAR(sizes.back().x, e.width, 1e-4f) << e.frames;
    }
    EXPECT_EQ(sizes.size(), 61u)
        << "the hook hears changes only: entry plus sixty frames, nothing while held";
}

// ---------------------------------------------------------------------------------------------
// Enable, disable, reuse

TEST_F(AnimatorTest, ReEnabledAnimatorStartsOverFromDefaults)
{
    // Rest is listed second and the defaults are true and 2, so going back to the first state or
    // to zeroed parameters would not pass for a proper reset.
    auto c = Make(R"({
        "parameters": [{"name": "on", "type": "bool", "default": true}, {"name": "f", "type": "float", "default": 2}],
        "defaultState": "Rest",
        "states": [{"name": "Go", "clip": {"length": 1}},
                   {"name": "Rest", "clip": {"length": 1, "events": [{"time": 0, "operation": "A"},
                                                                      {"time": 0.5, "operation": "B"}]}}]})");
    Animator* a = Animated(c);
    Node* n = a->GetNode();
    scene.StepFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A"}));
    // Moves the state and both parameters off their defaults, so that each has something to be
    // reset from.
    a->Play("Go");
    a->SetBool("on", false);
    a->SetFloat("f", -1.0f);
    scene.StepFrames(10);

    n->SetActive(false);
    scene.StepFrames(60);
    n->SetActive(true);
    // Checked before any step: the reset happens on activation, not in the next frame.
    EXPECT_TRUE(a->IsInState("Rest"));
    EXPECT_TRUE(a->GetBool("on"));
    EXPECT_FLOAT_EQ(a->GetFloat("f"), 2.0f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);
    scene.StepFrame();
    // The restarted state is entered anew, so its event at time 0 fires a second time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.A", "l.A"}));

    // Disabled (the component, not the node): it does not advance, so B never comes.
    a->SetEnabled(false);
    scene.StepFrames(60);
    // B is due after 0.5 s, and the 60 frames here would have covered a full second.
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Bad data

TEST_F(AnimatorTest, RefusedControllersLogOneLineNamingTheProblem)
{
    struct Case
    {
        std::string text;
        // A fragment the log line must contain, so a text refused for a different reason does not
        // pass.
        const char* problem;
    };
    // Each text has one fault. For instance, the exit time of 2 fails because a clip that does not
    // loop stops at 1, and the event at 1.5 lies past its clip's length of 1. A misspelt key is
    // refused, not ignored.
    const Case cases[] = {
        {R"({"states": [{"name": "A", "clip": {"length": 1}}],
             "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}]})",
         "unknown state \"Nowhere\""},
        {R"({"states": [{"name": "A", "clip": {"length": 1}}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "ghost", "is": true}]}]})",
         "unknown parameter \"ghost\""},
        {OneState(
             R"({"length": 1, "scale": [{"time": 0.5, "value": [1, 1]}, {"time": 0.2, "value": [2, 2]}]})"),
         "scale key 1: times must increase"},
        {OneState(R"({"length": 1, "events": [{"time": 1.5, "operation": "A"}]})"), "event 0: time 1.5"},
        {OneState(R"({"loop": true})"), "missing \"length\""},
        {OneState(R"({"length": 1, "lenght": 2})"), "unknown key \"lenght\""},
        {OneState(R"({"length": 1, "color": [{"time": 0, "value": "red"}]})"), "color key 0: value"},
        {R"({"states": []})", "needs a non-empty \"states\" array"},
        {R"({"states": [{"name": "A", "clip": {"length": 1}}], "defaultState": "B"})",
         "\"defaultState\" \"B\""},
        {R"({"states": [{"name": "A", "clip": {"length": 1}}],
             "transitions": [{"from": "A", "to": "A", "exitTime": 2}]})",
         "never reached"},
        {R"({"parameters": [{"name": "p", "type": "bool"}], "states": [{"name": "A", "clip": {"length": 1}}],
             "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "p", "greater": 1}]}]})",
         "bool \"p\" needs \"is\""},
        {R"({"states": [{"name": "A", "clip": {"length": 1}}], "transitions": [{"from": "A", "to": "A"}]})",
         "neither conditions nor an exit time"},
        {R"({"states": [{"name": "A", "clip": "Animations/NoSuchClip"}]})",
         "clip Animations/NoSuchClip: no such resource"},
        {R"({"states": [)", "animation controller bad: "}, // not JSON at all
    };
    for (const Case& k : cases)
    {
        // Cleared for each case, so the count of one below covers this text alone.
        Debug::ClearCapture();
        EXPECT_EQ(AnimatorController::FromText(k.text, "bad"), nullptr) << k.problem;
        // ASSERT, because the next lines read element 0.
        ASSERT_EQ(Debug::Captured().size(), 1u) << k.problem;
        // rfind with position 0 can match only at the very start, so this checks that the line
        // begins with the prefix.
        EXPECT_EQ(Debug::Captured()[0].rfind("animation controller bad: ", 0), 0u) << Debug::Captured()[0];
        EXPECT_NE(Debug::Captured()[0].find(k.problem), std::string::npos) << Debug::Captured()[0];
    }
}

TEST_F(AnimatorTest, MissingControllerLeavesAnimatorsIdleAndIsLoggedOnce)
{
    Animator* a = Animated(nullptr, "a");
    Animator* b = Animated(nullptr, "b");
    a->SetControllerName("Animations/Missing");
    b->SetControllerName("Animations/Missing");
    // Stepping with no controller must do no harm and log nothing further.
    scene.StepFrames(3);
    EXPECT_EQ(a->Controller(), nullptr);
    EXPECT_EQ(a->CurrentStateName(), "");
    // Compares the whole log: two animators asked for the same missing name, and one line came of
    // it.
    EXPECT_EQ(Debug::Captured(),
              (std::vector<std::string>{"animation controller Animations/Missing: no such resource"}));
}

TEST_F(AnimatorTest, UnknownOrMismatchedParameterLogsOnceAndChangesNothing)
{
    auto c = Make(R"({"parameters": [{"name": "on", "type": "bool"}],
        "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "on", "is": true}]}]})");
    Animator* a = Animated(c);
    a->SetBool("nope", true);
    a->SetBool("nope", true);
    a->SetTrigger("on"); // a bool, not a trigger
    a->SetFloat("on", 1.0f);
    scene.StepFrames(2);
    // Had either mismatched call switched "on" to true, the transition would have led to B.
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_FALSE(a->GetBool("on"));
    // Four wrong calls leave two lines: the repeated "nope" and the SetFloat on "on" add none.
    ASSERT_EQ(Debug::Captured().size(), 2u);
    EXPECT_NE(Debug::Captured()[0].find("SetBool(\"nope\"): no such parameter"), std::string::npos);
    EXPECT_NE(Debug::Captured()[1].find("SetTrigger(\"on\"): the parameter is a bool, not a trigger"),
              std::string::npos);
}

TEST_F(AnimatorTest, ClipResourcesAreSharedAndControllersCachedByName)
{
    // The resource root is shared by the whole program, so it is kept here and put back at the end
    // for the tests that follow.
    const std::filesystem::path previous = Resources::Root();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tumbleshot-animator-test";
    std::filesystem::create_directories(dir / "Animations" / "Clips");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir / "Animations" / "Clips" / "Blink.json") << R"({"length": 0.5, "loop": true,
        "sprite": [{"time": 0, "value": "open"}, {"time": 0.25, "value": "shut"}]})";
    std::ofstream(dir / "Animations" / "Eye.json")
        << R"({"states": [{"name": "Blink", "clip": "Animations/Clips/Blink"},
        {"name": "Fast", "clip": "Animations/Clips/Blink", "speed": 2}]})";
    Resources::SetRoot(dir);

    auto eye = AnimatorController::Load("Animations/Eye");
    ASSERT_NE(eye, nullptr) << (Debug::Captured().empty() ? "" : Debug::Captured().back());
    // The second load returns the very same controller object, not an equal copy.
    EXPECT_EQ(AnimatorController::Load("Animations/Eye"), eye);
    // Both states name one clip resource and share it; the speed belongs to the state, so Fast can
    // differ from Blink.
    EXPECT_EQ(eye->states[0].clip, eye->states[1].clip);

    Node* n = scene.CreateNode("eye");
    auto* r = n->AddComponent<SpriteRenderer>();
    auto* a = n->AddComponent<Animator>();
    a->SetControllerName("Animations/Eye");
    // Asked for before the first step, so the animator goes straight into Fast at time 0 and shows
    // "open".
    a->Play("Fast");
    scene.StepFrame();
    EXPECT_EQ(r->Sprite(), "open");
    scene.StepFrames(8); // 0.133 s at double speed is 0.267 s of clip
    // At normal speed 0.133 s would still be before the key at 0.25 and show "open", so this also
    // proves that the state's speed counts.
    EXPECT_EQ(r->Sprite(), "shut");

    Resources::SetRoot(previous);
    std::filesystem::remove_all(dir);
}
// Without a hook of its own, a collider-size track drives the node's box collider.
TEST_F(AnimatorTest, ColliderSizeTrackResizesTheNodesBox)
{
    auto c = Make(OneState(
        R"({"length": 1, "colliderSize": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 2]}]})"));
    Node* n = scene.CreateNode("door");
    auto* box = n->AddComponent<BoxCollider2D>();
    n->AddComponent<Animator>()->SetController(c);
    // Entry plus thirty frames is halfway: width 1 + 0.5 * 2 = 2 and height 1 + 0.5 * 1 = 1.5.
    scene.StepFrames(31);
    EXPECT_NEAR(box->Size().x, 2.0f, 0.05f);
    EXPECT_NEAR(box->Size().y, 1.5f, 0.05f);
    scene.StepFrames(40);
    // 70 frames after entry the one-second clip is over and holds its last key, so the size can be
    // compared exactly.
    EXPECT_EQ(box->Size(), (Vector2{3, 2}));
}
} // namespace
