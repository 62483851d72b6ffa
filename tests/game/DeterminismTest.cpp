// The same script on the same stage plays the same game, on every build: a hash of the body poses
// taken twelve times a second through the run, and the report, are compared with golden values.
//
// When a change is meant to change how stages play (physics, a template, a stage text), these fail.
// Then, and only then, update the golden values on purpose:
//   TUMBLESHOT_GOLDEN=print ./build/tumbleshot_tests --gtest_filter='*Determinism*'
// prints the new kGolden lines (the tests still fail); paste them below and say why in the commit.

#include "app/AutomationRunner.h"
#include "engine/Debug.h"
#include "engine/PhysicsWorld.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
struct Golden
{
    int stage;
    const char* report; // the report's outcome fields, in plain text
    uint64_t poses;     // hash of the sampled body poses
};

// clang-format off
constexpr Golden kGolden[] = {
    {0, "result=cleared stars=3 balls_left=3 targets_left=0 gold=0 frames=110 stage=0-0", 0x918b837d7e8f3624},
    {5, "result=cleared stars=3 balls_left=3 targets_left=0 gold=0 frames=220 stage=0-5", 0x5b3f05839635379c},
    {12, "result=cleared stars=3 balls_left=3 targets_left=0 gold=0 frames=1016 stage=0-12", 0x3c96107ad84916f4},
    {24, "result=cleared stars=3 balls_left=3 targets_left=0 gold=0 frames=186 stage=0-24", 0xb320b919c365d5aa},
};
// clang-format on

constexpr int kSampleEveryFrames = 5;
// 0.01 world units is one pixel; 0.01 rad about half a degree. Far finer than any real change of
// play, coarse enough that rounding noise in the last bits does not show.
constexpr float kPositionQuantum = 0.01f;
constexpr float kAngleQuantum = 0.01f;

uint64_t Mix(uint64_t h, int64_t v)
{
    // FNV-1a over the eight bytes.
    for (int i = 0; i < 8; ++i)
    {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
    return h;
}

int64_t Quantise(float v, float quantum)
{
    return std::llround(static_cast<double>(v) / static_cast<double>(quantum));
}

// Samples every enabled body every few frames. Bodies are hashed one by one and sorted, so the order
// in which the game happens to create them does not matter, only where they are.
class PoseHasher : public IFrameHooks
{
  public:
    void Draw(Scene& scene) override
    {
        if (++m_frame % kSampleEveryFrames != 0 || scene.Physics2D() == nullptr)
        {
            return;
        }
        m_bodies.clear();
        for (const b2Body* b = scene.Physics2D()->World().GetBodyList(); b != nullptr; b = b->GetNext())
        {
            if (!b->IsEnabled())
            {
                continue;
            }
            uint64_t h = 0xcbf29ce484222325ull;
            h = Mix(h, static_cast<int64_t>(b->GetType()));
            h = Mix(h, Quantise(b->GetPosition().x, kPositionQuantum));
            h = Mix(h, Quantise(b->GetPosition().y, kPositionQuantum));
            h = Mix(h, Quantise(b->GetAngle(), kAngleQuantum));
            m_bodies.push_back(h);
        }
        std::sort(m_bodies.begin(), m_bodies.end());
        m_hash = Mix(m_hash, static_cast<int64_t>(m_bodies.size()));
        for (uint64_t h : m_bodies)
        {
            m_hash = Mix(m_hash, static_cast<int64_t>(h));
        }
    }
    uint64_t Hash() const { return m_hash; }
    int Samples() const { return m_frame / kSampleEveryFrames; }

  private:
    int m_frame = 0;
    uint64_t m_hash = 0xcbf29ce484222325ull;
    std::vector<uint64_t> m_bodies;
};

// The outcome part of the report. The log is left out: its wording may change without the game
// playing any differently.
std::string Outcome(const nlohmann::json& r)
{
    std::string s;
    for (const char* key : {"result", "stars", "balls_left", "targets_left", "gold", "frames", "stage"})
    {
        s += std::string(s.empty() ? "" : " ") + key + "=" +
             (r[key].is_string() ? r[key].get<std::string>() : r[key].dump());
    }
    return s;
}

void PrintTo(const Golden& g, std::ostream* os)
{
    *os << "stage 0-" << g.stage;
}

class Determinism : public ::testing::TestWithParam<Golden>
{
};

TEST_P(Determinism, KeptScriptPlaysTheSameGame)
{
    const Golden& golden = GetParam();
    Resources::SetRoot({});
    auto text = Resources::LoadText("Data/Stage0Scripts/StageData0-" + std::to_string(golden.stage));
    ASSERT_TRUE(text.has_value());
    std::string error;
    auto commands = AutomationScript::Parse(*text, error);
    ASSERT_TRUE(commands.has_value()) << error;
    PoseHasher hasher;
    AutomationOptions options;
    options.theme = 0;
    options.stage = golden.stage;
    options.script = *commands;
    options.hooks = &hasher;
    const nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GT(hasher.Samples(), 20); // the run was played, not cut short

    const std::string outcome = Outcome(report);
    char line[512];
    std::snprintf(line, sizeof line, "    {%d, \"%s\", 0x%016llx},", golden.stage, outcome.c_str(),
                  static_cast<unsigned long long>(hasher.Hash()));
    const char* mode = std::getenv("TUMBLESHOT_GOLDEN");
    if (mode != nullptr && std::string_view(mode) == "print")
    {
        std::printf("%s\n", line);
        FAIL() << "TUMBLESHOT_GOLDEN=print: the new golden line is printed above; nothing was compared";
    }
    const char* how =
        "If the game is meant to play differently now, update the golden values on purpose: "
        "TUMBLESHOT_GOLDEN=print ./build/tumbleshot_tests --gtest_filter='*Determinism*' prints "
        "the new lines; paste them into kGolden in tests/game/DeterminismTest.cpp.";
    EXPECT_EQ(outcome, golden.report) << "stage 0-" << golden.stage << ": the report differs. " << how;
    EXPECT_EQ(hasher.Hash(), golden.poses)
        << "stage 0-" << golden.stage << ": the bodies moved differently (pose hash). " << how;
}

INSTANTIATE_TEST_SUITE_P(Stages, Determinism, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<Golden>& info)
                         { return "Stage0_" + std::to_string(info.param.stage); });
} // namespace
