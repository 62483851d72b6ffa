// Loading a stage of 40 entries from warm pools: the stage text is read and checked, the previous
// stage goes back to the pools, and every object comes out of them again. Goal: nothing
// instantiated, under a millisecond.

#include "../tests/world/WorldScene.h"
#include "Figures.h"
#include "engine/Debug.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
// One launcher and 39 pieces of six templates, at most eight of any one.
std::string FortyEntryStage()
{
    nlohmann::json entries = nlohmann::json::array();
    auto add = [&](int kind, const char* name, float x, float y, float rot) {
        entries.push_back({{"fx", x}, {"fy", y}, {"fRot", rot}, {"strName", name}, {"m_eObjectType", kind}});
    };
    add(4, "", -10.5f, -5.65f, 0.0f);
    const char* pieces[] = {"LongFloor", "ShortFloor", "TallWall", "SlantedRamp", "Beerbarrel"};
    for (int i = 0; i < 35; ++i)
    {
        add(i % 5 == 4 ? 3 : 2, pieces[i % 5], -11.0f + 0.6f * static_cast<float>(i),
            -6.0f + 0.3f * static_cast<float>(i % 7), static_cast<float>(i % 4) * 15.0f);
    }
    for (int i = 0; i < 4; ++i)
    {
        nlohmann::json e = {{"fx", 2.0f * static_cast<float>(i)},
                            {"fy", 4.0f},
                            {"fRot", 0.0f},
                            {"strName", "MovingFloor"},
                            {"m_eObjectType", 0}};
        e["m_MovingPoints"] = {{{"x", 2.0f * static_cast<float>(i)}, {"y", 4.0f}, {"z", 0}},
                               {{"x", 2.0f * static_cast<float>(i)}, {"y", 6.0f}, {"z", 0}}};
        entries.push_back(e);
    }
    return nlohmann::json{
        {"m_ObjectParentList", entries}, {"iStageLevel", 0}, {"fCameraSizeX", 2560}, {"iBallCount", 5}}
        .dump();
}

std::unique_ptr<WorldScene> WarmWorld(const std::string& stage)
{
    Debug::SetEcho(false);
    auto world = std::make_unique<WorldScene>([](ObjectPool& pool) { pool.bufferAmount = 8; });
    world->LoadTheme(0);
    world->loader->OnLoadStageObject(stage, "bench stage");
    Debug::ClearCapture();
    return world;
}

void BM_StageLoadWarm(benchmark::State& state)
{
    const std::string stage = FortyEntryStage();
    auto world = WarmWorld(stage);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world->loader->OnLoadStageObject(stage, "bench stage"));
        // The game loads at most one stage a frame; the frame tidies the scene's lists between loads.
        state.PauseTiming();
        world->scene->StepFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_StageLoadWarm)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::string stage = FortyEntryStage();
    auto world = WarmWorld(stage);
    const int made = world->pool->InstantiatedCount();
    const size_t nodes = world->NodeCount();
    std::vector<double> times;
    for (int i = 0; i < 200; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        world->loader->OnLoadStageObject(stage, "bench stage");
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        world->scene->StepFrame();
    }
    std::sort(times.begin(), times.end());
    Figures::Report("stage_load_time", times[times.size() / 2], "us");
    // Copies the pool made plus any other node that appeared: both must stay at zero.
    const double grown = static_cast<double>(world->pool->InstantiatedCount() - made) +
                         static_cast<double>(world->NodeCount() - nodes);
    Figures::Report("stage_load_instantiations", grown, "objects");
    Figures::PrintAll();
    return 0;
}
