// Bodies, colliders and reports on Box2D through the scene's fixed step.

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/WorldPointer.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Writes each report down as text in the order it arrives, so a test can compare a whole sequence
// at once, including reports that should not be there.
class ContactProbe : public Behaviour
{
    TS_BEHAVIOUR(ContactProbe)
  public:
    std::vector<std::string> seen;
    Vector2 otherVelocityAtEnter;
    bool deactivateOtherOnEnter = false;
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        seen.push_back("enter " + c.node->Name());
        // A collider without a Rigidbody2D, such as the floor, comes with a null rigidbody and is
        // noted as zero velocity.
        otherVelocityAtEnter = c.rigidbody != nullptr ? c.rigidbody->Velocity() : Vector2{};
        if (deactivateOtherOnEnter)
        {
            c.node->SetActive(false); // changing the world from a handler is safe
        }
    }
    void OnCollisionExit2D(const Collision2D& c) override { seen.push_back("exit " + c.node->Name()); }
    void OnTriggerEnter2D(Collider2D& other) override
    {
        seen.push_back("trigger enter " + other.GetNode()->Name());
    }
    void OnTriggerExit2D(Collider2D& other) override
    {
        seen.push_back("trigger exit " + other.GetNode()->Name());
    }
};
TS_REGISTER(ContactProbe, Behaviour, [](TypeBuilder<ContactProbe>&) {})

// Moves its node once, from its Update, the way a stage script teleports a ball.
class Teleporter : public Behaviour
{
    TS_BEHAVIOUR(Teleporter)
  public:
    Vector3 to;
    Behaviour* thenDestroy = nullptr; // in the same Update, after the move
    bool done = false;
    void Update() override
    {
        if (!done)
        {
            GetNode()->SetPosition(to);
            if (thenDestroy != nullptr)
            {
                GetNode()->GetScene()->Destroy(thenDestroy);
            }
            done = true;
        }
    }
};
TS_REGISTER(Teleporter, Behaviour, [](TypeBuilder<Teleporter>&) {})

class PhysicsTest : public ::testing::Test
{
  protected:
    // Starting with an empty capture lets a test claim that the physics logged nothing.
    void SetUp() override
    {
        Debug::SetEcho(false);
        Debug::ClearCapture();
    }

    // The box is centred on its node and 1 high, so a floor at y = 0 has its top at 0.5. A ball of
    // radius 0.25 therefore rests with its centre at y = 0.75, the height several tests compare
    // with.
    Node* Floor(Vector3 at = {0, 0, 0})
    {
        Node* floor = scene.CreateNode("Floor");
        floor->SetPosition(at);
        floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        return floor;
    }

    Node* Ball(Vector3 at, float mass = 5.0f, float bounce = 0.5f)
    {
        Node* ball = scene.CreateNode("Ball");
        ball->SetPosition(at);
        auto* body = ball->AddComponent<Rigidbody2D>();
        body->m_bContinuous = true;
        auto* c = ball->AddComponent<CircleCollider2D>();
        c->m_fRadius = 0.25f;
        c->m_fBounciness = bounce;
        c->Refresh();
        body->SetMass(mass);
        return ball;
    }

    Scene scene;
};

TEST_F(PhysicsTest, DroppedBallBouncesAndTheFloorHearsItAfterTheStep)
{
    Node* floor = Floor();
    auto* probe = floor->AddComponent<ContactProbe>();
    Node* ball = Ball({0, 3, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->Mass(), 5.0f, 1e-4f);
    // Stops at the first report, so the velocity and position checked below belong to the frame of
    // the landing; 120 frames is only the upper bound.
    for (int i = 0; i < 120 && probe->seen.empty(); ++i)
    {
        scene.StepFrame();
    }
    ASSERT_EQ(probe->seen.front(), "enter Ball");
    EXPECT_GT(probe->otherVelocityAtEnter.y, 0.5f); // already bouncing up when the report arrives
    EXPECT_LT(ball->Position().y, 3.0f);            // the node follows the body
    scene.StepFrames(10);
    // Ten frames on, the ball is still above its resting height of 0.75, so it did bounce.
    EXPECT_GT(ball->Position().y, 0.75f);
}

TEST_F(PhysicsTest, ContinuousForceChangesVelocityByForceTimesStepOverMass)
{
    for (float mass : {5.0f, 10.0f})
    {
        Node* ball = Ball({0, 50, 0}, mass);
        auto* body = ball->GetComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        scene.StepFrames(2);
        // The force grows with the mass, 100 for mass 5 and 200 for mass 10, so both balls
        // accelerate by 20 and gain 20 * 0.02 = 0.4 in one fixed step.
        body->AddForce({100.0f * mass / 5.0f, 0.0f});
        scene.StepFrames(2); // at least one step; the force acts in the next one only
        EXPECT_NEAR(body->Velocity().x, 100.0f / 5.0f * 0.02f, 1e-3f) << mass;
        // No force is added here. Were the first one still acting, each further step would add
        // another 0.4.
        scene.StepFrames(10);
        EXPECT_NEAR(body->Velocity().x, 0.4f, 1e-3f);
        scene.Destroy(ball);
        // The frame lets the destruction take effect before the next ball is made at the same
        // place.
        scene.StepFrame();
    }
}

TEST_F(PhysicsTest, TriggersReportEntryAndExitIncludingOnDeactivation)
{
    Node* area = scene.CreateNode("Area");
    auto* box = area->AddComponent<BoxCollider2D>();
    box->m_vSize = {2, 2};
    box->SetTrigger(true);
    auto* probe = area->AddComponent<ContactProbe>();
    Node* ball = Ball({0, 0, 0});
    // Without gravity the ball stays in the middle of the area, so no exit comes until the test
    // causes one.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    scene.StepFrames(3);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"trigger enter Ball"}));
    ball->SetActive(false);
    // No frame is stepped in between: the exit has to be delivered before SetActive returns.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->IsInWorld());

    ball->SetActive(true);
    scene.StepFrames(3);
    EXPECT_EQ(probe->seen.back(), "trigger enter Ball");
    scene.Destroy(ball);
    // Unlike deactivation, destruction is checked only after a frame has run.
    scene.StepFrame();
    EXPECT_EQ(probe->seen.back(), "trigger exit Ball");
}

TEST_F(PhysicsTest, HandlersMayDeactivateWhatTheyHit)
{
    Node* floor = Floor();
    auto* probe = floor->AddComponent<ContactProbe>();
    probe->deactivateOtherOnEnter = true;
    Node* ball = Ball({0, 2, 0});
    scene.StepFrames(90);
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(probe->seen.front(), "enter Ball");
}

} // namespace

namespace
{
class Sweeper : public Behaviour
{
    TS_BEHAVIOUR(Sweeper)
  public:
    std::vector<std::string> seen;
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        seen.push_back("enter " + c.node->Name());
        // Tests the character code, which works because '0' is 48: "Ball4" ends in 52 and is
        // switched off, "Ball5" ends in 53 and stays.
        if (c.node->Name().back() % 2 == 0)
        {
            c.node->SetActive(false);
        }
    }
    void OnCollisionExit2D(const Collision2D& c) override { seen.push_back("exit " + c.node->Name()); }
};
TS_REGISTER(Sweeper, Behaviour, [](TypeBuilder<Sweeper>&) {})

// Several balls land in the same step and the floor's handler switches every other one off. Each
// switch-off ends contacts and asks for a dispatch while the round is still being delivered.
TEST_F(PhysicsTest, SeveralLandInOneStepWhileTheHandlerDeactivatesSome)
{
    Node* floor = Floor();
    auto* sweeper = floor->AddComponent<Sweeper>();
    constexpr int kBalls = 6;
    std::vector<Node*> balls;
    for (int i = 0; i < kBalls; ++i)
    {
        // The balls stand at x = -5, -3, -1, 1, 3 and 5, too far apart to touch one another. They
        // share one height so they land together, and have no bounce so that none leaves the floor
        // and adds reports.
        balls.push_back(Ball({-5.0f + 2.0f * static_cast<float>(i), 1.0f, 0}, 5.0f, 0.0f));
        // The digit decides what Sweeper does with the ball, so the name must be set before it
        // lands.
        balls.back()->SetName("Ball" + std::to_string(i));
    }
    for (int i = 0; i < 60 && sweeper->seen.empty(); ++i)
    {
        scene.StepFrame();
    }
    // All six arrive in the same frame.
    EXPECT_EQ(std::count_if(sweeper->seen.begin(), sweeper->seen.end(),
                            [](const std::string& s) { return s.starts_with("enter"); }),
              kBalls);
    scene.StepFrames(30);
    // Sorted because the order of delivery within one step is not what is tested. The count is:
    // six entries, and an exit for each of the three balls switched off, none lost or doubled.
    std::vector<std::string> seen = sweeper->seen;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Ball0", "enter Ball1", "enter Ball2", "enter Ball3",
                                              "enter Ball4", "enter Ball5", "exit Ball0", "exit Ball2",
                                              "exit Ball4"}));
    for (int i = 0; i < kBalls; ++i)
    {
        EXPECT_EQ(balls[static_cast<size_t>(i)]->ActiveSelf(), i % 2 == 1) << i;
    }
    EXPECT_NEAR(balls[1]->Position().y, 0.75f, 0.02f); // the others rest on the floor
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirNodeAndCarryRiders)
{
    Node* platform = scene.CreateNode("Platform");
    platform->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    auto* box = platform->AddComponent<BoxCollider2D>();
    box->m_fFriction = 1.0f;
    box->SetSize({4, 0.5f});
    // The platform's top is at y = 0.25, so the ball drops from 0.6 to rest at about 0.5.
    Node* ball = Ball({0, 0.6f, 0}, 5.0f, 0.0f);
    scene.StepFrames(30); // settle on the platform
    const float startX = ball->Position().x;
    for (int i = 0; i < 60; ++i)
    {
        platform->SetPosition({platform->Position().x + 0.02f, 0, 0});
        scene.StepFrame();
    }
    // 60 moves of 0.02 make 1.2. The position is read from Box2D's body, since the loop moved only
    // the node.
    EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->Body()->GetPosition().x, 1.2f, 1e-4f);
    EXPECT_GT(ball->Position().x - startX, 0.25f); // carried along by friction (rolling, so about a third)
}

TEST_F(PhysicsTest, SleepingStopsABodyUntilWoken)
{
    Node* ball = Ball({0, 10, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    scene.StepFrames(10);
    body->SetGravityScale(0.0f);
    body->Sleep();
    EXPECT_EQ(body->Velocity(), (Vector2{0, 0}));
    const float y = ball->Position().y;
    scene.StepFrames(30);
    // Compared exactly, not nearly: a sleeping body must not move at all.
    EXPECT_EQ(ball->Position().y, y);
    // Gravity has to be back as well, because sleeping cleared the velocity and a woken body
    // without gravity would just hang there.
    body->SetGravityScale(1.0f);
    body->WakeUp();
    scene.StepFrames(10);
    EXPECT_LT(ball->Position().y, y);
}

TEST_F(PhysicsTest, BoxSizeChangesAtRunTime)
{
    Node* floor = Floor();
    Node* ball = Ball({5, 2, 0});
    auto* box = floor->GetComponent<BoxCollider2D>();
    box->SetSize({2, 1}); // the ball at x = 5 is no longer above the floor
    scene.StepFrames(120);
    EXPECT_LT(ball->Position().y, -1.0f);
}

// A step places only bodies whose node was moved (the node tells its body) and kinematic ones, and
// reads back only bodies that are not static. Every way of moving a body must still reach Box2D,
// and the node must then follow what Box2D does with it (a frame later, after one fixed step).
TEST_F(PhysicsTest, EveryWayOfMovingABodyReachesBox2DAndTheNodeFollows)
{
    struct Route
    {
        const char* name;
        void (*move)(Node& holder, Node& ball, Rigidbody2D& body);
        bool (*landed)(Vector2 before, Vector2 after); // where the body is a frame later
    };
    const Route routes[] = {
        {"teleported while asleep",
         [](Node&, Node& ball, Rigidbody2D&) {
             ball.SetPosition({0, 4, 0});
         },
         [](Vector2, Vector2 at) { return at.y > 3.9f; }},
        {"its parent moved",
         [](Node& holder, Node&, Rigidbody2D&) {
             holder.SetPosition({3, 0, 0});
         },
         [](Vector2 was, Vector2 at) { return std::abs(at.x - was.x - 3.0f) < 1e-4f; }},
        // The node is dirty from its parent's move already when it is moved itself.
        {"parent and node moved before a read",
         [](Node& holder, Node& ball, Rigidbody2D&)
         {
             holder.SetPosition({3, 0, 0});
             ball.SetPosition({3, 4, 0});
         },
         [](Vector2, Vector2 at) { return std::abs(at.x - 3.0f) < 1e-4f && at.y > 3.9f; }},
        {"teleported by a script's Update",
         [](Node&, Node& ball, Rigidbody2D&) {
             ball.AddComponent<Teleporter>()->to = {-3, 4, 0};
         },
         [](Vector2, Vector2 at) { return std::abs(at.x + 3.0f) < 1e-4f && at.y > 3.9f; }},
        // Rest at about (0, 0.75) under a parent turned by 30 degrees: local (0.375, 0.65).
        {"its parent turned",
         [](Node& holder, Node&, Rigidbody2D&) {
             holder.SetLocalEulerAngles({0, 0, 0});
         },
         [](Vector2, Vector2 at) { return std::abs(at.x - 0.375f) < 0.05f; }},
        // Under a node at local (5, 0) of the turned parent, keeping its local values: it lands at
        // the turned (5.375, 0.65), about (4.33, 3.25).
        {"moved under another parent",
         [](Node& holder, Node& ball, Rigidbody2D&)
         {
             Node* other = ball.GetScene()->CreateNode("Other", &holder);
             other->SetLocalPosition({5, 0, 0});
             ball.SetParent(other, false);
         },
         [](Vector2, Vector2 at) { return std::abs(at.x - 4.33f) < 0.05f && at.y > 3.1f; }},
        {"woken with a push",
         [](Node&, Node&, Rigidbody2D& body)
         {
             body.WakeUp();
             body.SetVelocity({4, 4});
         },
         [](Vector2 was, Vector2 at) { return at.x > was.x + 0.05f && at.y > was.y; }},
        {"made static, then moved",
         [](Node&, Node& ball, Rigidbody2D& body)
         {
             body.SetBodyType(BodyType::Static);
             ball.SetPosition({-2, 3, 0});
         },
         [](Vector2, Vector2 at) { return std::abs(at.x + 2.0f) < 1e-4f && std::abs(at.y - 3.0f) < 1e-4f; }},
        {"made kinematic, then moved",
         [](Node&, Node& ball, Rigidbody2D& body)
         {
             body.SetBodyType(BodyType::Kinematic);
             ball.SetPosition({1, 2, 0});
         },
         [](Vector2, Vector2 at) { return std::abs(at.x - 1.0f) < 1e-4f && std::abs(at.y - 2.0f) < 1e-4f; }},
        {"switched off, moved and on again",
         [](Node&, Node& ball, Rigidbody2D&)
         {
             ball.SetActive(false);
             ball.SetPosition({2, 5, 0});
             ball.SetActive(true);
         },
         [](Vector2, Vector2 at) { return std::abs(at.x - 2.0f) < 1e-4f && at.y > 4.9f; }},
    };
    Floor();
    for (const Route& route : routes)
    {
        SCOPED_TRACE(route.name);
        Node* holder = scene.CreateNode("Holder");
        holder->SetLocalEulerAngles({0, 0, 30}); // the ball's pose goes through a turned parent
        Node* ball = Ball({0, 0.75f, 0}, 5.0f, 0.0f);
        ball->SetParent(holder);
        auto* body = ball->GetComponent<Rigidbody2D>();
        for (int i = 0; i < 240 && !body->IsSleeping(); ++i)
        {
            scene.StepFrame();
        }
        ASSERT_TRUE(body->IsSleeping());
        const b2Vec2 rest = body->Body()->GetPosition();
        route.move(*holder, *ball, *body);
        scene.StepFrames(2); // at least one fixed step
        const b2Vec2 at = body->Body()->GetPosition();
        EXPECT_TRUE(route.landed({rest.x, rest.y}, {at.x, at.y})) << at.x << ", " << at.y;
        // And the node follows whatever the body does next.
        for (int i = 0; i < 10; ++i)
        {
            scene.StepFrame();
            const b2Vec2 p = body->Body()->GetPosition();
            EXPECT_NEAR(ball->Position().x, p.x, 1e-4f);
            EXPECT_NEAR(ball->Position().y, p.y, 1e-4f);
            EXPECT_NEAR(ball->EulerAngles().z, body->Body()->GetAngle() * Mathf::Rad2Deg, 1e-3f);
            if (body->GetBodyType() == BodyType::Kinematic)
            {
                EXPECT_EQ(body->Velocity(), (Vector2{0, 0})); // its node stands still
            }
        }
        scene.Destroy(holder);
        scene.StepFrame();
    }
}

// A node tells only its first body of its moves. When that body goes, a second one on the node must
// still be placed where the node was moved to just before.
TEST_F(PhysicsTest, ASecondBodyOnANodeFollowsAMoveMadeJustBeforeTheFirstWent)
{
    Node* node = scene.CreateNode("Twin");
    auto* first = node->AddComponent<Rigidbody2D>();
    auto* second = node->AddComponent<Rigidbody2D>();
    second->SetGravityScale(0.0f);
    first->SetGravityScale(0.0f);
    scene.StepFrames(3);
    // From an Update: the move comes after the frame's steps and the first body is gone before the
    // next one.
    auto* script = node->AddComponent<Teleporter>();
    script->to = {2, 3, 0};
    script->thenDestroy = first;
    scene.StepFrames(3);
    const b2Vec2 at = second->Body()->GetPosition();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 3.0f, 1e-4f);
}

// Bodies switched off while they wait to be placed leave holes in the waiting list, dropped once
// they outnumber the rest: every body still waiting, and every one switched on again, is placed.
TEST_F(PhysicsTest, BodiesSwitchedOffWhileWaitingToBePlacedLeaveTheRestPlaced)
{
    std::vector<Node*> nodes;
    for (int i = 0; i < 10; ++i)
    {
        Node* node = scene.CreateNode("Crate" + std::to_string(i));
        node->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        node->AddComponent<BoxCollider2D>();
        node->SetPosition({static_cast<float>(i) * 3.0f, 0, 0});
        nodes.push_back(node);
    }
    scene.StepFrames(2);
    for (int i = 0; i < 10; ++i)
    {
        nodes[i]->SetPosition({static_cast<float>(i) * 3.0f, 5, 0});
    }
    for (int i : {0, 2, 3, 4, 5, 7, 8, 9})
    {
        nodes[i]->SetActive(false);
    }
    const auto placed = [&](int i)
    {
        const b2Vec2 at = nodes[i]->GetComponent<Rigidbody2D>()->Body()->GetPosition();
        return at.x == static_cast<float>(i) * 3.0f && at.y == 5.0f;
    };
    scene.StepFrame();
    EXPECT_TRUE(placed(1));
    EXPECT_TRUE(placed(6));
    for (int i : {9, 0, 4})
    {
        nodes[i]->SetActive(true);
    }
    nodes[1]->SetPosition({3, 7, 0});
    scene.StepFrame();
    for (int i : {0, 4, 6, 9})
    {
        EXPECT_TRUE(placed(i)) << i;
    }
    EXPECT_EQ(nodes[1]->GetComponent<Rigidbody2D>()->Body()->GetPosition().y, 7.0f);
}

// A body made when its node is first switched on is not placed a second time: its pose, centre and
// sweep are bitwise what placing it gives, at -0 too.
TEST_F(PhysicsTest, ABodyMadeOnItsFirstSwitchOnStandsExactlyWherePlacingPutsIt)
{
    const Vector3 spots[] = {{-0.0f, -0.0f, 0}, {0, 0, 0}, {1.5f, -2.25f, 0}, {-3, -0.0f, 0}};
    for (const Vector3& at : spots)
    {
        Node* node = scene.CreateNode("Crate");
        node->SetActive(false);
        node->SetPosition(at);
        node->SetEulerAngles({0, 0, 30});
        auto* body = node->AddComponent<Rigidbody2D>();
        node->SetActive(true);
        const b2Body& made = *body->Body();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* placed = scene.Physics2D()->World().CreateBody(&def);
        placed->SetTransform({at.x, at.y}, 30.0f * Mathf::Deg2Rad);
        const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
        EXPECT_TRUE(same(made.GetTransform(), placed->GetTransform())) << at.x << " " << at.y;
        EXPECT_TRUE(same(made.GetWorldCenter(), placed->GetWorldCenter())) << at.x << " " << at.y;
        EXPECT_EQ(made.GetAngle(), placed->GetAngle());
        scene.Physics2D()->World().DestroyBody(placed);
        scene.Destroy(node);
        scene.StepFrame();
    }
}

// A body's node takes the cosine and sine of its turn from Box2D when they are what it would work
// out itself: points and directions of a spinning, bouncing, sleeping and waking body stay bitwise
// what computing them from the node's angle gives.
TEST_F(PhysicsTest, ASpinningBodysNodeTurnsPointsExactlyByItsOwnAngle)
{
    Floor();
    Node* holder = scene.CreateNode("Holder");
    holder->SetLocalEulerAngles({0, 0, 12.5f});
    Node* ball = Ball({0, 3, 0});
    ball->SetParent(holder);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetVelocity({9, -12}); // fast enough for a continuous hit on the floor
    body->SetAngularVelocity(2000);
    int checked = 0;
    for (int i = 0; i < 400; ++i)
    {
        if (i == 300)
        {
            body->WakeUp();
            body->SetAngularVelocity(-733);
        }
        scene.StepFrame();
        const float radians = ball->EulerAngles().z * Mathf::Deg2Rad;
        const Vector2 right = ball->Right();
        ASSERT_EQ(right.x, std::cos(radians)) << i;
        ASSERT_EQ(right.y, std::sin(radians)) << i;
        const b2Rot& q = body->Body()->GetTransform().q;
        checked += radians == body->Body()->GetAngle() && right.x == q.c && right.y == q.s ? 1 : 0;
    }
    EXPECT_GT(checked, 100); // Box2D's own values were the ones used, most of the time
}

// The mass is worked out from the shapes only where Box2D has not just done it itself: after every
// change of shapes or type, a body's mass, inertia and centre are bitwise what working them out
// afresh gives, with the shapes' own mass and with an authored one.
TEST_F(PhysicsTest, ABodysMassFollowsEveryChangeOfItsShapesAndType)
{
    for (float authored : {0.0f, 3.0f})
    {
        float mass = authored;
        Node* node = scene.CreateNode("Body");
        node->SetPosition({1, 2, 0});
        auto* body = node->AddComponent<Rigidbody2D>();
        body->m_fMass = authored;
        auto* box = node->AddComponent<BoxCollider2D>();
        Node* wheel = scene.CreateNode("Wheel");
        wheel->SetParent(node);
        wheel->SetLocalPosition({0.75f, -0.25f, 0});
        auto* circle = wheel->AddComponent<CircleCollider2D>();
        circle->m_fDensity = 2.5f;
        circle->SetRadius(0.4f);
        Node* ghost = scene.CreateNode("Ghost");
        ghost->SetParent(node);
        ghost->SetLocalPosition({-1, 0, 0});
        auto* weightless = ghost->AddComponent<BoxCollider2D>();
        weightless->m_fDensity = 0.0f;
        weightless->Refresh();

        // Works the mass out from the shapes as they are now, then scales it to the authored one.
        const auto checkFresh = [&](const char* after)
        {
            b2Body& b = *body->Body();
            b2MassData kept;
            b.GetMassData(&kept);
            if (b.GetType() != b2_dynamicBody)
            {
                return;
            }
            b.ResetMassData();
            b2MassData fresh;
            b.GetMassData(&fresh);
            if (mass > 0.0f)
            {
                fresh.I *= mass / fresh.mass;
                fresh.mass = mass;
            }
            b.SetMassData(&kept);
            EXPECT_EQ(kept.mass, fresh.mass) << after << ", mass " << mass;
            EXPECT_EQ(kept.I, fresh.I) << after << ", mass " << mass;
            EXPECT_EQ(kept.center.x, fresh.center.x) << after << ", mass " << mass;
            EXPECT_EQ(kept.center.y, fresh.center.y) << after << ", mass " << mass;
        };
        checkFresh("all made");
        wheel->SetActive(false);
        checkFresh("a shape gone");
        box->SetSize({2, 0.5f});
        checkFresh("a shape rebuilt");
        weightless->SetEnabled(false);
        checkFresh("a weightless shape gone");
        weightless->SetEnabled(true);
        checkFresh("a weightless shape back");
        body->SetBodyType(BodyType::Static);
        wheel->SetActive(true);
        checkFresh("a shape added while static");
        body->SetBodyType(BodyType::Dynamic);
        checkFresh("made dynamic");
        body->SetBodyType(BodyType::Dynamic);
        checkFresh("made dynamic again");
        scene.StepFrames(3);
        box->SetEnabled(false);
        checkFresh("a shape gone while falling");
        node->SetActive(false);
        node->SetActive(true);
        checkFresh("switched off and on");
        mass = authored + 1.7f;
        body->SetMass(mass);
        checkFresh("a new mass authored");
        EXPECT_FLOAT_EQ(body->Mass(), mass);
        scene.Destroy(node);
        scene.StepFrame();
    }
}
} // namespace

namespace
{
class Dragged : public Behaviour
{
    TS_BEHAVIOUR(Dragged)
  public:
    std::vector<std::string> seen;
    int overs = 0;
    void OnMouseDown() override { seen.push_back("down"); }
    void OnMouseOver() override { ++overs; }
    void OnMouseDrag() override
    {
        if (seen.empty() || seen.back() != "drag")
        {
            seen.push_back("drag");
        }
    }
    void OnMouseUp() override { seen.push_back("up"); }
};
TS_REGISTER(Dragged, Behaviour, [](TypeBuilder<Dragged>&) {})

TEST_F(PhysicsTest, PointerPressedOnAColliderDragsItUntilReleased)
{
    Screen::SetSize(1280, 720);
    Node* cam = scene.CreateNode("Camera");
    cam->AddComponent<Camera>(); // 7.2 half-height: 50 px per unit
    Node* box = scene.CreateNode("Box");
    box->SetPosition({2, 0, 0});
    box->AddComponent<BoxCollider2D>();
    auto* probe = box->AddComponent<Dragged>();
    Input::QueueTouch(0, TouchPhase::Began, {740, 360}); // world (2, 0)
    Input::QueueTouch(0, TouchPhase::Moved, {900, 500}); // off the box: the drag still goes to it
    Input::QueueTouch(0, TouchPhase::Ended, {900, 500});
    scene.StepFrames(4);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "drag", "up"}));
    Input::QueueTouch(0, TouchPhase::Began, {100, 100}); // nothing there
    Input::QueueTouch(0, TouchPhase::Ended, {100, 100});
    scene.StepFrames(3);
    EXPECT_EQ(probe->seen.size(), 3u);

    // The mouse over the box with no button down: over events only while hover is tracked.
    Input::QueueMouseMove({740, 360});
    probe->overs = 0;
    scene.StepFrames(3);
    EXPECT_EQ(probe->overs, 0);
    WorldPointer::TrackHover(true);
    scene.StepFrames(3);
    EXPECT_EQ(probe->overs, 3);
    WorldPointer::TrackHover(false);
    scene.StepFrames(3);
    EXPECT_EQ(probe->overs, 3);
}
} // namespace

namespace
{
// What a broad phase hands out for a run of proxies made, moved and destroyed: ids and pairs.
struct PairLog
{
    // The pointers are the proxies' user data and carry small numbers; they are never followed.
    std::vector<std::pair<intptr_t, intptr_t>> pairs;
    void AddPair(void* a, void* b)
    {
        pairs.emplace_back(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b));
    }
};

// Runs a fixed script with no randomness, so two broad phases that behave alike return equal
// lists. Ids and pairs go into one list in the order they come, which makes a change of order show
// up as well.
std::vector<intptr_t> Play(b2BroadPhase& bp)
{
    std::vector<intptr_t> seen;
    std::vector<int32> ids;
    auto box = [](float x, float y, float s)
    {
        b2AABB a;
        a.lowerBound.Set(x, y);
        a.upperBound.Set(x + s, y + s);
        return a;
    };
    for (int i = 0; i < 60; ++i)
    {
        // User data starts at 1, which keeps these proxies apart from the later ones made with
        // null, which read as 0.
        const int32 id =
            bp.CreateProxy(box(static_cast<float>((i * 7) % 13), static_cast<float>((i * 3) % 5), 1.5f),
                           reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        ids.push_back(id);
        seen.push_back(id);
    }
    for (int round = 0; round < 3; ++round)
    {
        PairLog log;
        bp.UpdatePairs(&log);
        for (auto [a, b] : log.pairs)
        {
            // Packs a pair into one number: 3 and 17 become 3017. No value exceeds 60, so two
            // different pairs cannot collide.
            seen.push_back(a * 1000 + b);
        }
        for (size_t i = static_cast<size_t>(round); i < ids.size(); i += 4)
        {
            bp.MoveProxy(ids[i], box(static_cast<float>(i % 11), static_cast<float>(round), 2.0f),
                         b2Vec2(0.5f, 0.0f));
        }
        // Creating straight after destroying makes Box2D reuse freed slots, so the id returned
        // depends on the order of its free list.
        bp.DestroyProxy(ids[static_cast<size_t>(10 + round)]);
        seen.push_back(bp.CreateProxy(box(3.0f, 3.0f, 1.0f), nullptr));
    }
    return seen;
}
} // namespace

// A new world grows Box2D's pools up front so play frames allocate nothing; that must not change
// which proxy ids and pairs come out, or every stage's shots would land elsewhere.
TEST(BroadPhaseWarmUp, HandsOutWhatAFreshOneDoes)
{
    b2BroadPhase fresh;
    b2BroadPhase warmed;
    PhysicsWorld::WarmUpBroadPhase(warmed);
    // Warming up may leave larger pools behind, but no proxies.
    EXPECT_EQ(warmed.GetProxyCount(), 0);
    EXPECT_EQ(Play(warmed), Play(fresh));
}
