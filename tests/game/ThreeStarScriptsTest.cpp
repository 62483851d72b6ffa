// Every stage of every theme can be won with three stars: its kept script of shots does it, and
// does it still when any one shot slips by a degree or by 0.02 of power, as a person's would (and in
// the park and the tomb, with other random draws of the creatures). These also catch a physics or
// template change that makes a stage harder.

#include "app/AutomationRunner.h"
#include "app/StageSolver.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{
using StageId = std::pair<int, int>;

std::string ScriptName(StageId id)
{
    const std::string t = std::to_string(id.first);
    return "Data/Stage" + t + "Scripts/StageData" + t + "-" + std::to_string(id.second);
}

// Every stage text of the three themes; each must have its script kept.
std::vector<StageId> Stages()
{
    Resources::SetRoot({});
    std::vector<StageId> ids;
    for (int theme = 0; theme < 3; ++theme)
    {
        for (int stage = 0; stage < 54; ++stage)
        {
            const std::string t = std::to_string(theme);
            if (Resources::LoadText("Data/Stage" + t + "/StageData" + t + "-" + std::to_string(stage)))
            {
                ids.emplace_back(theme, stage);
            }
        }
    }
    return ids;
}

std::string Name(const ::testing::TestParamInfo<StageId>& info)
{
    return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
}

class ThreeStarScripts : public ::testing::TestWithParam<StageId>
{
  protected:
    std::string Script()
    {
        Resources::SetRoot({});
        auto text = Resources::LoadText(ScriptName(GetParam()));
        return text ? *text : std::string();
    }
};

TEST_P(ThreeStarScripts, ClearsTheStageWithThreeStars)
{
    const auto [theme, stage] = GetParam();
    const std::string text = Script();
    ASSERT_FALSE(text.empty()) << "no script kept for stage " << theme << "-" << stage;
    std::string error;
    auto commands = AutomationScript::Parse(text, error);
    ASSERT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = theme;
    options.stage = stage;
    options.script = *commands;
    nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(report["result"], "cleared") << "stage " << theme << "-" << stage;
    EXPECT_EQ(report["stars"], 3) << "stage " << theme << "-" << stage;
}

TEST_P(ThreeStarScripts, StillClearsWhenAnyShotSlipsALittle)
{
    const auto [theme, stage] = GetParam();
    const std::string text = Script();
    ASSERT_FALSE(text.empty());
    std::string failure;
    EXPECT_TRUE(StageSolver::IsFair(theme, stage, text, 3, failure))
        << "stage " << theme << "-" << stage << ": " << failure;
}

INSTANTIATE_TEST_SUITE_P(AllThemes, ThreeStarScripts, ::testing::ValuesIn(Stages()), Name);

// In the park and the tomb, bats choose their easing, climbing spiders their pace, throwers their
// double throws and droppers their delays by the random source, and in the garden a turning door its
// first swing: a kept line that only works with one run of draws is luck, not a line a person can
// repeat, so there it must also clear with other seeds. Seed 3 draws the door's late start; seed 6
// caught the bat and the spider lines of 1-32 and 2-21.
class LivingThemeScripts : public ThreeStarScripts
{
};

TEST_P(LivingThemeScripts, ClearWhateverTheRandomDraws)
{
    const auto [theme, stage] = GetParam();
    const std::string text = Script();
    ASSERT_FALSE(text.empty());
    std::string error;
    auto commands = AutomationScript::Parse(text, error);
    ASSERT_TRUE(commands.has_value()) << error;
    for (uint64_t seed : {uint64_t{2}, uint64_t{3}, uint64_t{6}})
    {
        AutomationOptions options;
        options.theme = theme;
        options.stage = stage;
        options.script = *commands;
        options.seed = seed;
        nlohmann::json report = AutomationRunner::Run(options, error);
        ASSERT_TRUE(error.empty()) << error;
        EXPECT_EQ(report["stars"], 3) << "stage " << theme << "-" << stage << " with seed " << seed;
    }
}

std::vector<StageId> LivingThemeStages()
{
    std::vector<StageId> ids = Stages();
    const auto steady = [](StageId id)
    {
        if (id.first != 0)
        {
            return false;
        }
        const std::string n = std::to_string(id.second);
        const auto text = Resources::LoadText("Data/Stage0/StageData0-" + n).value_or("");
        return text.find("\"RotationWall\"") == std::string::npos;
    };
    ids.erase(std::remove_if(ids.begin(), ids.end(), steady), ids.end());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(RandomObstacles, LivingThemeScripts, ::testing::ValuesIn(LivingThemeStages()), Name);

TEST(StageSolverTest, ASlipMovesOnlyItsShotAndStaysWithinWhatCanBeAimed)
{
    const std::string script = "# kept\nshoot 45 0.50\nwait 10\nshoot 90 1.00\n";
    EXPECT_EQ(StageSolver::WithSlip(script, 0, 1.0f, 0.0f),
              "# kept\nshoot 46.00 0.50\nwait 10\nshoot 90 1.00\n");
    EXPECT_EQ(StageSolver::WithSlip(script, 1, 1.0f, 0.02f),
              "# kept\nshoot 45 0.50\nwait 10\nshoot 90.00 1.00\n");
    EXPECT_EQ(StageSolver::WithSlip(script, 1, -1.0f, -0.02f),
              "# kept\nshoot 45 0.50\nwait 10\nshoot 89.00 0.98\n");
}
} // namespace
