// A headless game frame of stage 0-0 with a ball in flight, against the Box2D steps inside it.

#include "AllocationCounter.h"
#include "Figures.h"
#include "data/PlayerSaveStore.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "game/GameBoot.h"
#include "game/PlayerManager.h"
#include "launch/PlayerInputManager.h"
#include "world/ObjectfindManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace
{
// The main scene with stage 0-0 loaded and the input ready for the first shot.
struct Stage
{
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    PlayerInputManager* input = nullptr;

    Stage()
    {
        Debug::SetEcho(false);
        std::string error;
        GameBoot::LoadMainScene(*scene, error);
        GameBoot::StartStage(0, 0, error);
        input = dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
        scene->StepFrames(20);
    }

    void Touch(TouchPhase phase, Vector2 p)
    {
        Input::QueueTouch(0, phase, p);
        scene->StepFrame();
    }

    // A shot that only drops the ball at the muzzle: a flight with no clear and no save.
    void Drop()
    {
        Touch(TouchPhase::Began, {800, 360});
        scene->StepFrames(20);
        Touch(TouchPhase::Ended, {800, 360});
        scene->StepFrame();
        Touch(TouchPhase::Began, {800, 360});
        Touch(TouchPhase::Ended, {800, 360});
    }

    // The drags of a high shot that lands on the barrel (60 degrees, near full power).
    void Shoot()
    {
        const float ppu = 720.0f / 14.4f;
        Touch(TouchPhase::Began, {800, 360});
        Touch(TouchPhase::Moved, {800, 360 + 1.2f * ppu});
        scene->StepFrames(20);
        Touch(TouchPhase::Ended, {800, 360 + 1.2f * ppu});
        scene->StepFrame();
        Touch(TouchPhase::Began, {800, 360});
        Touch(TouchPhase::Moved, {800 - 2.92f * ppu, 360});
        Touch(TouchPhase::Ended, {800 - 2.92f * ppu, 360});
    }
};

void BM_GameFrameInFlight(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        Stage stage;
        stage.Shoot();
        state.ResumeTiming();
        stage.scene->StepFrames(120); // two seconds of flight, the barrel breaking in them
    }
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_GameFrameInFlight)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Clearing the stage saves the progress file (enciphered, flushed to disk). Keep that in memory
    // so the figures measure the game, not the disk; its allocations are counted all the same.
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::exists("/dev/shm", ec)
                                          ? std::filesystem::path("/dev/shm") / "tumbleshot-bench"
                                          : std::filesystem::temp_directory_path() / "tumbleshot-bench";
    std::filesystem::create_directories(dir, ec);
    Storage::SetDataDir(dir);
    PlayerSaveStore::s_bWriteBehind = true; // as the game saves
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // R: the whole frame against the Box2D steps inside it, over many flights.
    double frameSeconds = 0.0;
    double stepSeconds = 0.0;
    long long frames = 0;
    long long allocs = 0;
    long long allocFrames = 0;
    for (int round = 0; round < 30; ++round)
    {
        {
            Stage stage; // one scene at a time
            stage.Shoot();
            stage.scene->StepFrames(2); // past the launch frame itself
            PhysicsWorld* world = stage.scene->Physics2D();
            PhysicsWorld::s_measureStep = true;
            world->ResetMeasuredStep();
            const auto start = std::chrono::steady_clock::now();
            stage.scene->StepFrames(150);
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            stepSeconds += world->MeasuredStepSeconds();
            PhysicsWorld::s_measureStep = false;
            frames += 150;
        }
        {
            Stage counted;
            counted.Shoot();
            counted.scene->StepFrames(2);
            AllocationCounter::Start();
            counted.scene->StepFrames(150);
            allocs += AllocationCounter::Stop();
            allocFrames += 150;
        }
    }
    Figures::Report("game_frame_to_box2d_ratio", frameSeconds / stepSeconds, "x");
    Figures::Report("game_sim_speed", (static_cast<double>(frames) / 60.0) / frameSeconds, "x_realtime");
    long long dropAllocs = 0;
    for (int round = 0; round < 10; ++round)
    {
        Stage dropped;
        dropped.Drop();
        dropped.scene->StepFrames(2);
        AllocationCounter::Start();
        dropped.scene->StepFrames(150);
        dropAllocs += AllocationCounter::Stop();
    }
    Figures::Report("game_flight_no_clear_allocs", static_cast<double>(dropAllocs) / 1500.0, "allocs");
    // The progress save at the clear is written behind the frame; what is left is the game's own.
    Figures::Report("game_flight_allocs", static_cast<double>(allocs) / static_cast<double>(allocFrames),
                    "allocs");
    Figures::PrintAll();
    return 0;
}
