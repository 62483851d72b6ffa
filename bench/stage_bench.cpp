// Real stages played with their kept scripts (content/Data/Stage0Scripts/), every frame after the
// stage is loaded, the way `tumbleshot --headless --script` plays them:
// - R, the whole game frame against the Box2D steps inside it. Natively by time within one run
//   (figure game_r_time_T_S); by instruction count when run under callgrind with `--callgrind`
//   (scripts/run-benchmarks does that and turns the dumps into game_r_T_S).
// - heap allocations (malloc level) by kind of frame: touch frames (aiming and the shot), frames in
//   which a target breaks, the frame of the clear (the progress save), and all other (steady) frames.
//
// A first run through the automation runner records which touch lands in which frame; the measured
// run replays exactly those touches, so what is measured is the game and nothing else.

#include "AllocationCounter.h"
#include "Figures.h"
#include "app/AutomationRunner.h"
#include "data/PlayerSaveStore.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/SuccessManager.h"
#include "world/BrokenObject.h"
#include "world/ObjectfindManager.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace
{
struct StageRun
{
    int theme;
    int stage;
};
constexpr StageRun kStages[] = {{0, 0}, {0, 5}, {0, 12}, {0, 24}};

struct TouchAt
{
    long long frame;
    TouchPhase phase;
    Vector2 position;
};

// Notes the touches each frame saw (the scripted ones: began, moved, ended, cancelled).
class Recorder : public IFrameHooks
{
  public:
    std::vector<TouchAt> touches;
    long long frames = 0;

    void Draw(Scene&) override
    {
        for (const Touch& t : Input::Touches())
        {
            if (t.phase != TouchPhase::Stationary)
            {
                touches.push_back({frames, t.phase, t.position});
            }
        }
        ++frames;
    }
};

struct Watch
{
    bool cleared = false;
    void OnClear() { cleared = true; }
};

int WholeTargets()
{
    int whole = 0;
    if (ObjectfindManager::instance == nullptr)
    {
        return 0;
    }
    if (auto* goals = ObjectfindManager::instance->OnGetBrokeObjects())
    {
        for (const auto& g : *goals)
        {
            auto* target = dynamic_cast<BrokenObject*>(g.Get());
            whole +=
                (target != nullptr && target->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct)
                    ? 1
                    : 0;
        }
    }
    return whole;
}

// The measured frame; callgrind collects inside this function only.
[[gnu::noinline]] void MeasuredFrame(Scene& scene)
{
    scene.StepFrame();
}

struct Totals
{
    long long touchFrames = 0, touchAllocs = 0;
    long long breakFrames = 0, breakAllocs = 0;
    long long clearFrames = 0, clearAllocs = 0;
    long long steadyFrames = 0, steadyAllocs = 0;
};

struct Played
{
    bool ok = false;
    double frameSeconds = 0.0;
    double stepSeconds = 0.0;
};

std::filesystem::path g_dataDir;

void FreshDataDir()
{
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
    std::filesystem::create_directories(g_dataDir, ec);
    Storage::SetDataDir(g_dataDir);
}

// Plays the stage's kept script once through the automation runner, noting its touches.
bool Record(const StageRun& s, Recorder& rec, long long& frames)
{
    const std::string name =
        "Data/Stage0Scripts/StageData" + std::to_string(s.theme) + "-" + std::to_string(s.stage);
    auto text = Resources::LoadText(name);
    std::string error;
    auto commands = text ? AutomationScript::Parse(*text, error) : std::nullopt;
    if (!commands)
    {
        std::fprintf(stderr, "stage_bench: no script %s %s\n", name.c_str(), error.c_str());
        return false;
    }
    FreshDataDir();
    AutomationOptions options;
    options.theme = s.theme;
    options.stage = s.stage;
    options.script = *commands;
    options.hooks = &rec;
    nlohmann::json report = AutomationRunner::Run(options, error);
    if (!error.empty() || report["result"] != "cleared")
    {
        std::fprintf(stderr, "stage_bench: stage %d-%d is not cleared by its script %s\n", s.theme, s.stage,
                     error.c_str());
        return false;
    }
    frames = report["frames"].get<long long>();
    return true;
}

// Replays the recorded touches frame by frame, counting what each frame allocates.
// Under callgrind the steps are not timed: the clock calls would count as game instructions.
Played Replay(const StageRun& s, const Recorder& rec, long long frames, Totals& totals, bool timeSteps)
{
    Played played;
    FreshDataDir();
    Debug::ClearCapture();
    Random::Seed(1);
    Input::Reset();
    Watch watch;
    {
        Scene scene;
        std::string error;
        GameBoot::LoadMainScene(scene, error); // frame 0
        if (SuccessManager* judge = GameProcess::m_lGameProcess->successManager())
        {
            judge->SuccessDelegate().Add(&watch, &Watch::OnClear);
        }
        if (!GameBoot::StartStage(s.theme, s.stage, error))
        {
            std::fprintf(stderr, "stage_bench: %s\n", error.c_str());
            return played;
        }
        PhysicsWorld* world = scene.Physics2D();
        PhysicsWorld::s_measureStep = timeSteps;
        world->ResetMeasuredStep();
        size_t next = 0;
        bool wasCleared = false;
        for (long long f = 1; f < frames; ++f)
        {
            bool touch = false;
            while (next < rec.touches.size() && rec.touches[next].frame == f)
            {
                Input::QueueTouch(0, rec.touches[next].phase, rec.touches[next].position);
                touch = true;
                ++next;
            }
            const int before = WholeTargets();
            const auto start = std::chrono::steady_clock::now();
            AllocationCounter::Start();
            MeasuredFrame(scene);
            const long long allocs = AllocationCounter::Stop();
            played.frameSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const bool clear = watch.cleared && !wasCleared;
            wasCleared = watch.cleared;
            if (clear)
            {
                ++totals.clearFrames;
                totals.clearAllocs += allocs;
            }
            else if (WholeTargets() < before)
            {
                ++totals.breakFrames;
                totals.breakAllocs += allocs;
            }
            else if (touch)
            {
                ++totals.touchFrames;
                totals.touchAllocs += allocs;
            }
            else
            {
                ++totals.steadyFrames;
                totals.steadyAllocs += allocs;
            }
        }
        played.stepSeconds = world->MeasuredStepSeconds();
        PhysicsWorld::s_measureStep = false;
        played.ok = watch.cleared;
        if (!played.ok)
        {
            std::fprintf(stderr, "stage_bench: the replay of stage %d-%d did not clear it\n", s.theme,
                         s.stage);
        }
    }
    return played;
}
} // namespace

int main(int argc, char** argv)
{
    bool callgrind = false;
    for (int i = 1; i < argc; ++i)
    {
        callgrind = callgrind || std::strcmp(argv[i], "--callgrind") == 0;
    }
    Debug::SetEcho(false);
    PlayerSaveStore::s_bWriteBehind = true; // as the game plays
    std::error_code ec;
    g_dataDir = (std::filesystem::exists("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path()) /
                ("tumbleshot-stage-bench-" + std::to_string(::getpid()));

    Totals totals;
    bool ok = true;
    for (const StageRun& s : kStages)
    {
        Recorder rec;
        long long frames = 0;
        if (!Record(s, rec, frames))
        {
            ok = false;
            continue;
        }
        // Natively a few rounds, the best one counts (the machine may be busy); under callgrind one.
        const int rounds = callgrind ? 1 : 5;
        double best = 0.0;
        for (int round = 0; round < rounds; ++round)
        {
            Totals t;
            Played p = Replay(s, rec, frames, t, !callgrind);
            if (callgrind)
            {
                const std::string label = "stage " + std::to_string(s.theme) + "-" + std::to_string(s.stage);
                CALLGRIND_DUMP_STATS_AT(label.c_str());
            }
            if (!p.ok)
            {
                ok = false;
                break;
            }
            if (round == 0)
            {
                totals.touchFrames += t.touchFrames;
                totals.touchAllocs += t.touchAllocs;
                totals.breakFrames += t.breakFrames;
                totals.breakAllocs += t.breakAllocs;
                totals.clearFrames += t.clearFrames;
                totals.clearAllocs += t.clearAllocs;
                totals.steadyFrames += t.steadyFrames;
                totals.steadyAllocs += t.steadyAllocs;
            }
            const double r = p.frameSeconds / p.stepSeconds;
            best = round == 0 ? r : std::min(best, r);
        }
        if (!callgrind)
        {
            Figures::Report("game_r_time_" + std::to_string(s.theme) + "_" + std::to_string(s.stage), best,
                            "ratio");
        }
    }
    std::filesystem::remove_all(g_dataDir, ec);
    if (!ok)
    {
        return 1;
    }
    if (callgrind)
    {
        return 0; // the dumps carry the figures
    }
    std::printf("frames over stages 0-0, 0-5, 0-12, 0-24: %lld touch, %lld break, %lld clear, %lld steady\n",
                totals.touchFrames, totals.breakFrames, totals.clearFrames, totals.steadyFrames);
    // Totals over all the frames of each kind, so one stray allocation shows as 1, not as 0.002.
    Figures::Report("steady_frame_allocs", static_cast<double>(totals.steadyAllocs), "allocs");
    Figures::Report("shot_allocs", static_cast<double>(totals.touchAllocs), "allocs");
    Figures::Report("break_allocs", static_cast<double>(totals.breakAllocs), "allocs");
    Figures::Report("clear_allocs", static_cast<double>(totals.clearAllocs), "allocs");
    Figures::PrintAll();
    return 0;
}
