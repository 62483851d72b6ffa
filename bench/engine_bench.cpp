// One headless frame of a scene with 200 behaviours, 100 running routines and 50 tweens.

#include "AllocationCounter.h"
#include "Figures.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Builds one fixed load of nodes, routines and tweens and steps it headless to report heap
// allocations and time per frame. BenchScene sets the load up and runs it until it settles; the
// google benchmark loop, the allocation count and the final timing then step a scene of their own.
// The two wait objects here are shared by the routines, which await them by address, so they must
// outlive every BenchScene.
WaitForSeconds g_tenth(0.1f);
WaitForFixedUpdate g_physics;

class Spinner : public Behaviour
{
    TS_BEHAVIOUR(Spinner)
  public:
    float angle = 0.0f;
    int steps = 0;
    void Update() override
    {
        angle += 90.0f * Time::DeltaTime();
        GetNode()->SetLocalEulerAngles({0, 0, angle});
    }
    void FixedUpdate() override { ++steps; }

    // Never returns, so a started routine keeps waiting for the whole run. The kind picks the
    // wait: `i % 3` over 100 routines gives 34 on the next frame, 33 on the tenth of a second and
    // 33 on the physics step.
    Routine Loop(int kind)
    {
        while (true)
        {
            ++steps;
            if (kind == 0)
            {
                co_await NextFrame{};
            }
            else if (kind == 1)
            {
                co_await &g_tenth;
            }
            else
            {
                co_await &g_physics;
            }
        }
    }
};
TS_REGISTER(Spinner, Behaviour, [](TypeBuilder<Spinner>&) {})

struct BenchScene
{
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<Spinner*> spinners;

    BenchScene()
    {
        Debug::SetEcho(false);
        Node* root = scene->CreateNode("root");
        for (int i = 0; i < 200; ++i)
        {
            Node* n = scene->CreateNode("n" + std::to_string(i), root);
            spinners.push_back(n->AddComponent<Spinner>());
        }
        scene->StepFrame();
        for (int i = 0; i < 100; ++i)
        {
            spinners[static_cast<size_t>(i)]->StartRoutine("loop",
                                                           spinners[static_cast<size_t>(i)]->Loop(i % 3));
        }
        for (int i = 0; i < 50; ++i)
        {
            Node* n = spinners[static_cast<size_t>(i)]->GetNode();
            // The huge duration keeps all 50 tweens running through every measurement; one that
            // finished would lighten the load midway.
            scene->Tweens()
                .MoveTo(n, {100.0f, static_cast<float>(i), 0.0f}, 1.0e6f, Ease::EaseInOutBack)
                .OnUpdate(spinners[static_cast<size_t>(i)], [](float) {});
        }
        scene->StepFrames(120); // settle every list's capacity
    }
};

void BM_EngineFrame(benchmark::State& state)
{
    BenchScene b;
    for (auto _ : state)
    {
        b.scene->StepFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame);

void CountSteadyAllocations()
{
    BenchScene b;
    const int frames = 600;
    // Counting starts after the scene is built and settled, so only the 600 frames count: 300
    // allocations would report 0.5.
    AllocationCounter::Start();
    b.scene->StepFrames(frames);
    const long long allocs = AllocationCounter::Stop();
    Figures::Report("engine_frame_allocs", static_cast<double>(allocs) / frames, "allocs");
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CountSteadyAllocations();
    {
        BenchScene b;
        const int frames = 2000;
        auto start = std::chrono::steady_clock::now();
        b.scene->StepFrames(frames);
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
            frames;
        Figures::Report("engine_frame_time", us, "us");
    }
    Figures::PrintAll();
    return 0;
}
