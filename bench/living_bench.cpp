// A park stage with two throwers and a candy cloud: projectiles and candies are made once and kept,
// so once the throwers' lists have grown to what they need, a frame allocates nothing.
// figure living_throwers_allocs_per_frame, and the frame time with google benchmark.

#include "../tests/world/WorldScene.h"
#include "AllocationCounter.h"
#include "Figures.h"
#include "engine/Debug.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
nlohmann::json Entry(int kind, const std::string& name, float x, float y)
{
    nlohmann::json e = {{"fx", x},
                        {"fy", y},
                        {"fRot", 0.0f},
                        {"strName", name},
                        {"m_eObjectType", kind},
                        {"m_bHasParent", false},
                        {"m_bHasVariable", false},
                        {"m_HasVariableList", nullptr}};
    e["m_MovingPoints"] = {{{"x", 0}, {"y", 0}, {"z", 0}}, {{"x", 0}, {"y", 0}, {"z", 0}}};
    return e;
}

std::string ThrowersStage()
{
    nlohmann::json list = nlohmann::json::array();
    list.push_back(Entry(4, "NormalLauncher", -10.5f, -5.65f));
    for (float x : {-8.8f, 0.0f, 8.8f})
    {
        list.push_back(Entry(2, "LongFloor", x, -6.6f));
    }
    list.push_back(Entry(0, "BananaMonkey", 10.5f, -5.5f));
    list.push_back(Entry(0, "Catstatue", 4.0f, -5.4f));
    list.push_back(Entry(0, "CandyCloudDropObject", 0.0f, 3.5f));
    list.push_back(Entry(3, "Beerbarrel", -3.0f, -5.5f));
    nlohmann::json doc = {{"m_ObjectParentList", list},
                          {"iStageLevel", 1},
                          {"iInStageLevel", 0},
                          {"fCameraSizeX", 2560},
                          {"fCameraSizeY", 1440},
                          {"strMapTextureName", nullptr},
                          {"iBallCount", 3}};
    return doc.dump();
}

std::unique_ptr<WorldScene> ThrowingWorld()
{
    Debug::SetEcho(false);
    Random::Seed(11);
    auto world = std::make_unique<WorldScene>();
    world->LoadTheme(1);
    world->loader->OnLoadStageObject(ThrowersStage(), "throwers stage");
    // Long enough for every thrower to need all the projectiles it will ever have in the air.
    for (int i = 0; i < 60 * 20; ++i)
    {
        world->scene->StepFrame();
    }
    return world;
}

void BM_ThrowersFrame(benchmark::State& state)
{
    auto world = ThrowingWorld();
    for (auto _ : state)
    {
        world->scene->StepFrame();
    }
}
BENCHMARK(BM_ThrowersFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto world = ThrowingWorld();
    constexpr int kFrames = 60 * 30;
    AllocationCounter::Start();
    for (int i = 0; i < kFrames; ++i)
    {
        world->scene->StepFrame();
    }
    const long long allocs = AllocationCounter::Stop();
    Figures::Report("living_throwers_allocs_per_frame", static_cast<double>(allocs) / kFrames, "allocs");
    Figures::PrintAll();
}
