// Slow motion is the game's time scale: the physics keeps its fixed step, so a shot flies the same
// path over more game frames and the stage ends the same way.

#include "app/AutomationRunner.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Holds the time scale as the window does for the player's play speed.
class PlaySpeed : public IFrameHooks
{
  public:
    explicit PlaySpeed(float speed) : m_speed(speed) {}
    void ReadInput() override { Time::SetTimeScale(m_speed); }

  private:
    float m_speed;
};

nlohmann::json PlayAt(float speed, const std::string& text, int stage)
{
    Resources::SetRoot({});
    std::string error;
    const auto script = AutomationScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    PlaySpeed hooks(speed);
    AutomationOptions options;
    options.stage = stage;
    options.script = *script;
    options.hooks = &hooks;
    nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(error.empty()) << error;
    Time::SetTimeScale(1.0f);
    return report;
}

TEST(SlowMotionTest, AShotEndsTheSameAtEveryPlaySpeedOnlyLater)
{
    struct Case
    {
        int stage;
        const char* script;
        bool stillParts; // nothing moves before the shot, so only the pace changes
    };
    // A clear in one, a miss, and moving floors (kinematic bodies on the fixed step): there a shot
    // made in another moment of the floors' travel may take a while longer to come to rest.
    for (const Case c :
         {Case{0, "shoot 33 1.00\n", true}, Case{0, "shoot 0 0.1\n", true}, Case{15, nullptr, false}})
    {
        std::string script = c.script != nullptr ? c.script : "";
        if (c.script == nullptr)
        {
            script = *Resources::LoadText("Data/Stage0Scripts/StageData0-" + std::to_string(c.stage));
        }
        const nlohmann::json normal = PlayAt(1.0f, script, c.stage);
        for (float speed : {0.75f, 0.5f})
        {
            const nlohmann::json slow = PlayAt(speed, script, c.stage);
            EXPECT_EQ(slow["result"], normal["result"]) << c.stage << " at " << speed;
            EXPECT_EQ(slow["stars"], normal["stars"]) << c.stage << " at " << speed;
            EXPECT_EQ(slow["balls_left"], normal["balls_left"]) << c.stage << " at " << speed;
            const double ratio = slow["frames"].get<double>() / normal["frames"].get<double>();
            EXPECT_GT(ratio, 1.0 / speed * 0.8) << c.stage << " at " << speed;
            if (c.stillParts)
            {
                EXPECT_LT(ratio, 1.0 / speed * 1.1) << c.stage << " at " << speed;
            }
        }
    }
}
} // namespace
