// The engine's physics layer against a bare Box2D world of the same bodies.
// A typical stage: 30 static floor and wall pieces, 4 kinematic movers, 5 resting barrels (dynamic
// boxes) and a ball in flight bouncing around a closed room.

#include "AllocationCounter.h"
#include "Figures.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace
{
// Times the same layout twice, once through the engine's physics layer and once in plain Box2D,
// and reports the cost of the layer as a ratio. EngineStage and BareStage both place their floors
// with FloorAt and offer a Step(k) that moves the movers, advances 0.02 s and relaunches a slow
// ball. MicrosPerStep relies on that shared shape to time either one. A change to bodies, sizes or
// speeds in one stage has to be made in the other too, or the ratio compares different work.
constexpr int kFloors = 30;
constexpr int kMovers = 4;
constexpr int kBarrels = 5;

// Size is the full width and height and angle is in degrees; BareStage halves the one and converts
// the other to radians for Box2D.
struct Layout
{
    Vector2 pos;
    Vector2 size;
    float angle;
};

Layout FloorAt(int i)
{
    if (i < 4)
    {
        // The room: floor, ceiling, two walls.
        const Layout room[4] = {{{0, -7}, {26, 0.5f}, 0},
                                {{0, 7}, {26, 0.5f}, 0},
                                {{-12.8f, 0}, {0.5f, 14}, 0},
                                {{12.8f, 0}, {0.5f, 14}, 0}};
        return room[i];
    }
    // Scatters the remaining pieces without a random generator, so both stages and every run get
    // the same layout. Piece 4 gives x = -10 + 148 % 20 = -2, y = -5 + 52 % 10 = -3 and an angle
    // of 116 % 60 - 30 = 26 degrees.
    float x = -10.0f + static_cast<float>((i * 37) % 20);
    float y = -5.0f + static_cast<float>((i * 13) % 10);
    return {{x, y}, {1.6f, 0.3f}, static_cast<float>((i * 29) % 60) - 30.0f};
}

struct EngineStage
{
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<Node*> movers;
    Rigidbody2D* ball = nullptr;

    EngineStage()
    {
        Debug::SetEcho(false);
        for (int i = 0; i < kFloors; ++i)
        {
            Layout l = FloorAt(i);
            Node* n = scene->CreateNode("Floor");
            n->SetPosition({l.pos.x, l.pos.y, 0});
            n->SetLocalEulerAngles({0, 0, l.angle});
            auto* box = n->AddComponent<BoxCollider2D>();
            box->SetSize(l.size);
        }
        for (int i = 0; i < kMovers; ++i)
        {
            Node* n = scene->CreateNode("Mover");
            n->SetPosition({-6.0f + 4.0f * static_cast<float>(i), 2.0f, 0});
            n->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
            n->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.3f});
            movers.push_back(n);
        }
        for (int i = 0; i < kBarrels; ++i)
        {
            Node* n = scene->CreateNode("Barrel");
            // The floor's top is at -7 + 0.25 = -6.75 and a barrel is 0.9 high, so a centre at
            // -6.3 sets it exactly on the floor.
            n->SetPosition({-8.0f + 4.0f * static_cast<float>(i), -6.3f, 0});
            n->AddComponent<Rigidbody2D>();
            n->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.9f});
        }
        Node* b = scene->CreateNode("Ball");
        b->SetPosition({-10, -4, 0});
        ball = b->AddComponent<Rigidbody2D>();
        // At launch the ball covers about 0.33 units in a step of 0.02 s, more than the 0.3
        // thickness of an inner piece. BareStage matches this with the bullet flag.
        ball->m_bContinuous = true;
        auto* c = b->AddComponent<CircleCollider2D>();
        c->m_fBounciness = 0.9f;
        c->Refresh();
        ball->SetMass(5.0f);
        ball->SetVelocity({14.0f, 9.0f});
        scene->StepFrames(60);
    }

    // One fixed step exactly as the scene runs it.
    void Step(int k)
    {
        for (size_t i = 0; i < movers.size(); ++i)
        {
            Vector3 p = movers[i]->Position();
            // Each mover swings between y = 1 and y = 3, one radian ahead of the mover before it.
            movers[i]->SetPosition(
                {p.x, 2.0f + std::sin(static_cast<float>(k) * 0.05f + static_cast<float>(i)), 0});
        }
        // Steps the physics layer directly rather than a scene frame, so the rest of the frame's
        // work stays out of the figure.
        scene->Physics2D()->Step(0.02f);
        // Bounces lose energy, so a ball slower than 1 unit per second is launched again to keep a
        // flight going in long runs.
        if (ball->Velocity().SqrMagnitude() < 1.0f)
        {
            ball->SetVelocity({14.0f, 9.0f});
        }
    }
};

struct BareStage
{
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> movers;
    b2Body* ball = nullptr;

    BareStage()
    {
        for (int i = 0; i < kFloors; ++i)
        {
            Layout l = FloorAt(i);
            b2BodyDef d;
            d.position.Set(l.pos.x, l.pos.y);
            d.angle = l.angle * 0.017453292f;
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(l.size.x * 0.5f, l.size.y * 0.5f);
            body->CreateFixture(&s, 1.0f);
        }
        for (int i = 0; i < kMovers; ++i)
        {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            d.position.Set(-6.0f + 4.0f * static_cast<float>(i), 2.0f);
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(1.0f, 0.15f);
            body->CreateFixture(&s, 1.0f);
            movers.push_back(body);
        }
        for (int i = 0; i < kBarrels; ++i)
        {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(-8.0f + 4.0f * static_cast<float>(i), -6.3f);
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(0.4f, 0.45f);
            body->CreateFixture(&s, 1.0f);
        }
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.bullet = true;
        d.position.Set(-10, -4);
        ball = world.CreateBody(&d);
        b2CircleShape c;
        c.m_radius = 0.5f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.restitution = 0.9f;
        fd.density = 1.0f;
        ball->CreateFixture(&fd);
        b2MassData md;
        ball->GetMassData(&md);
        // The inertia is scaled first, while md.mass still holds the mass derived from density,
        // about 0.785 for this circle. With the mass set to 5 beforehand the factor would be 1 and
        // the inertia would stay that of the light ball.
        md.I *= 5.0f / md.mass;
        md.mass = 5.0f;
        ball->SetMassData(&md);
        ball->SetLinearVelocity({14.0f, 9.0f});
        for (int k = 0; k < 60; ++k)
        {
            Step(k);
        }
    }

    void Step(int k)
    {
        for (size_t i = 0; i < movers.size(); ++i)
        {
            b2Vec2 p = movers[i]->GetPosition();
            float target = 2.0f + std::sin(static_cast<float>(k) * 0.05f + static_cast<float>(i));
            // A kinematic body moves by its velocity, so this picks the speed that reaches the
            // target in exactly one step: from y = 2.00 to 2.05 is 0.05 / 0.02 = 2.5 units per
            // second. The divisor must equal the time step below.
            movers[i]->SetLinearVelocity({0.0f, (target - p.y) / 0.02f});
        }
        world.Step(0.02f, 8, 3);
        if (ball->GetLinearVelocity().LengthSquared() < 1.0f)
        {
            ball->SetLinearVelocity({14.0f, 9.0f});
        }
    }
};

void BM_EnginePhysicsStep(benchmark::State& state)
{
    EngineStage s;
    int k = 0;
    for (auto _ : state)
    {
        s.Step(k++);
    }
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_BareBox2DStep(benchmark::State& state)
{
    BareStage s;
    int k = 0;
    for (auto _ : state)
    {
        s.Step(k++);
    }
}
BENCHMARK(BM_BareBox2DStep);

// Averages over the steps, so 3000 steps in 15 ms give 5 us. k restarts at 0 on each call while
// the stage keeps its bodies as the last call left them.
template <class S> double MicrosPerStep(S& stage, int steps)
{
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < steps; ++k)
    {
        stage.Step(k);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           steps;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Interleave rounds so both sides see the same machine conditions; keep the best of each.
    EngineStage engine;
    BareStage bare;
    double bestEngine = 1e9;
    double bestBare = 1e9;
    for (int round = 0; round < 7; ++round)
    {
        bestEngine = std::min(bestEngine, MicrosPerStep(engine, 3000));
        bestBare = std::min(bestBare, MicrosPerStep(bare, 3000));
    }
    // The engine stage has run 21,000 timed steps by now, so lists that grow early have had time
    // to do so and the count shows the steady state.
    AllocationCounter::Start();
    for (int k = 0; k < 1000; ++k)
    {
        engine.Step(k);
    }
    const long long allocs = AllocationCounter::Stop();
    Figures::Report("physics_step_engine", bestEngine, "us");
    Figures::Report("physics_step_bare_box2d", bestBare, "us");
    // 1.0 would mean the layer costs nothing; 6 us against 5 us gives 1.2.
    Figures::Report("physics_layer_ratio", bestEngine / bestBare, "x");
    Figures::Report("physics_step_allocs", static_cast<double>(allocs) / 1000.0, "allocs");
    Figures::PrintAll();
    return 0;
}
