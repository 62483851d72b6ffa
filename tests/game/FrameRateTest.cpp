// The same touches at the same moments give the same game at any display rate. The window's own
// frame loop (FramePacer) runs against a simulated display: each present waits for the display's
// next refresh, and the touches of a kept script arrive at the wall-clock moments a person made them.

#include "app/AutomationRunner.h"
#include "engine/Debug.h"
#include "engine/FramePacer.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/SuccessManager.h"
#include "world/BrokenObject.h"
#include "world/ObjectfindManager.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct TimedTouch
{
    double at; // seconds after the first frame was due
    TouchPhase phase;
    Vector2 position;
};

// A display refreshing at the intervals `interval` gives, with vsync: a present returns at the
// next refresh. The frame loop's waits pass simulated time.
class SimulatedDisplay : public IFrameClock, public IFrameHooks
{
  public:
    SimulatedDisplay(std::function<double()> interval, std::vector<TimedTouch> touches)
        : m_interval(std::move(interval)), m_touches(std::move(touches))
    {
        m_nextRefresh = m_interval();
    }

    double Now() override { return m_now; }
    // A turn of the loop takes a little time however short the wait.
    void Wait(double seconds) override { m_now += std::max(seconds, 1e-6); }

    // Touches are read like window events: those made until the game frame's moment, in order.
    void SetMoment(double moment) { m_moment = moment; }
    void ReadInput() override
    {
        while (m_next < m_touches.size() && m_touches[m_next].at <= std::min(m_moment, m_now))
        {
            Input::QueueTouch(0, m_touches[m_next].phase, m_touches[m_next].position);
            ++m_next;
        }
    }
    void Draw(Scene&) override
    {
        while (m_nextRefresh <= m_now)
        {
            m_nextRefresh += m_interval();
        }
        m_now = m_nextRefresh;
    }

    bool TouchesLeft() const { return m_next < m_touches.size(); }

  private:
    std::function<double()> m_interval;
    std::vector<TimedTouch> m_touches;
    size_t m_next = 0;
    double m_now = 0.0;
    double m_nextRefresh = 0.0;
    double m_moment = 0.0;
};

struct Judge
{
    bool cleared = false;
    int fails = 0;
    void OnClear() { cleared = true; }
    void OnFail() { ++fails; }
};

// Where the stage stands: judgement, balls and whole targets left, and where every body rests
// (to a pixel; sorted, so creation order does not count).
std::string Outcome(Scene& scene, const Judge& judge)
{
    int whole = 0;
    if (auto* goals = ObjectfindManager::instance->OnGetBrokeObjects())
    {
        for (const auto& g : *goals)
        {
            auto* target = dynamic_cast<BrokenObject*>(g.Get());
            whole +=
                target != nullptr && target->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct;
        }
    }
    auto* balls = ObjectfindManager::instance->OnGetBallObjects();
    std::vector<std::string> bodies;
    for (const b2Body* b = scene.Physics2D()->World().GetBodyList(); b != nullptr; b = b->GetNext())
    {
        if (b->IsEnabled() && b->GetType() == b2_dynamicBody)
        {
            std::ostringstream s;
            s << std::lround(b->GetPosition().x * 100.0f) << "," << std::lround(b->GetPosition().y * 100.0f);
            bodies.push_back(s.str());
        }
    }
    std::sort(bodies.begin(), bodies.end());
    std::ostringstream out;
    out << (judge.cleared ? "cleared" : "not cleared") << " fails=" << judge.fails
        << " balls_left=" << (balls != nullptr ? balls->size() : 0) << " targets_left=" << whole
        << " bodies:";
    for (const std::string& b : bodies)
    {
        out << " " << b;
    }
    return out.str();
}

// The raw touches of the kept script, timed as they were made at 60 frames a second, and how long
// the run took.
std::vector<TimedTouch> RecordTouches(int stage, double& runSeconds)
{
    Resources::SetRoot({});
    auto text = Resources::LoadText("Data/Stage0Scripts/StageData0-" + std::to_string(stage));
    EXPECT_TRUE(text.has_value());
    std::string error;
    auto commands = AutomationScript::Parse(text.value_or(""), error);
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = 0;
    options.stage = stage;
    options.script = commands.value_or(std::vector<ScriptCommand>{});
    options.replayOut =
        (std::filesystem::temp_directory_path() /
         ("tumbleshot-framerate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
          std::to_string(stage) + ".txt"))
            .string();
    const nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(error.empty()) << error;
    std::ifstream in(options.replayOut);
    std::stringstream replay;
    replay << in.rdbuf();
    std::filesystem::remove(options.replayOut);
    auto raw = AutomationScript::Parse(replay.str(), error);
    EXPECT_TRUE(raw.has_value()) << error;
    // The runner counts its start-up frame as frame 1 and applies a touch in the frame after its
    // wait; at 60 a second that frame is due at frame / 60 s. Half a frame earlier is when the
    // finger moved.
    std::vector<TimedTouch> touches;
    long long frame = 0;
    for (const ScriptCommand& c : raw.value_or(std::vector<ScriptCommand>{}))
    {
        if (c.kind == ScriptCommand::Kind::Wait)
        {
            frame += c.frames;
        }
        else if (c.kind == ScriptCommand::Kind::Touch)
        {
            touches.push_back({(static_cast<double>(frame) - 0.5) / 60.0, c.phase, {c.x, c.y}});
            ++frame;
        }
    }
    runSeconds = report.value("frames", 0) / 60.0;
    return touches;
}

std::string PlayAt(int stage, const std::vector<TimedTouch>& touches, double seconds,
                   std::function<double()> interval)
{
    Debug::ClearCapture();
    Random::Seed(1);
    Input::Reset();
    Judge judge;
    Scene scene;
    std::string error;
    EXPECT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
    SuccessManager* success = GameProcess::m_lGameProcess->successManager();
    success->SuccessDelegate().Add(&judge, &Judge::OnClear);
    success->FailDelegate().Add(&judge, &Judge::OnFail);
    EXPECT_TRUE(GameBoot::StartStage(0, stage, error)) << error;
    SimulatedDisplay display(std::move(interval), touches);
    scene.SetHooks(&display);
    FramePacer pacer(display);
    // Compared after the same number of game frames: a display frame may run several.
    const long long frames = std::llround(seconds * 60.0);
    std::string outcome;
    pacer.SetBeforeFrame(
        [&](double moment)
        {
            display.SetMoment(moment);
            if (pacer.Frames() == frames && outcome.empty())
            {
                outcome = Outcome(scene, judge);
            }
        });
    while (outcome.empty())
    {
        pacer.Tick(scene);
    }
    EXPECT_FALSE(display.TouchesLeft());
    scene.SetHooks(nullptr);
    return outcome;
}

TEST(FrameRate, SameTouchesSameGameAtAnyDisplayRate)
{
    // A stage with only fixed parts, one with moving floors, one with a turning piece.
    for (int stage : {0, 15, 18})
    {
        double seconds = 0.0;
        const std::vector<TimedTouch> touches = RecordTouches(stage, seconds);
        ASSERT_FALSE(touches.empty());
        seconds += 3.0; // and let everything come to rest
        const std::string at60 = PlayAt(stage, touches, seconds, [] { return 1.0 / 60.0; });
        EXPECT_TRUE(at60.starts_with("cleared")) << at60;
        EXPECT_EQ(PlayAt(stage, touches, seconds, [] { return 1.0 / 30.0; }), at60)
            << "stage 0-" << stage << " at 30 Hz";
        EXPECT_EQ(PlayAt(stage, touches, seconds, [] { return 1.0 / 144.0; }), at60)
            << "stage 0-" << stage << " at 144 Hz";
        // Uneven frames, from 144 down to 24 a second, and now and then a hitch of a fifth of a second.
        uint32_t state = 12345;
        auto uneven = [&state]
        {
            state = state * 1664525u + 1013904223u;
            const double u = static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
            return u < 0.02 ? 0.2 : 1.0 / 144.0 + u * (1.0 / 24.0 - 1.0 / 144.0);
        };
        EXPECT_EQ(PlayAt(stage, touches, seconds, uneven), at60)
            << "stage 0-" << stage << " at a varying rate";
    }
}
} // namespace
