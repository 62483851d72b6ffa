// Every theme-0 stage can be won with three stars: its kept script of shots does it. These also
// catch a physics or template change that breaks a stage.

#include "engine/Resources.h"
#include "game/AutomationRunner.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
class ThreeStarScripts : public ::testing::TestWithParam<int>
{
};

TEST_P(ThreeStarScripts, ClearsTheStageWithThreeStars)
{
    const int stage = GetParam();
    Resources::SetRoot({});
    auto text = Resources::LoadText("Data/Stage0Scripts/StageData0-" + std::to_string(stage));
    ASSERT_TRUE(text.has_value()) << "no script kept for stage 0-" << stage;
    std::string error;
    auto commands = AutomationScript::Parse(*text, error);
    ASSERT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = 0;
    options.stage = stage;
    options.script = *commands;
    nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(report["result"], "cleared") << "stage 0-" << stage;
    EXPECT_EQ(report["stars"], 3) << "stage 0-" << stage;
}

INSTANTIATE_TEST_SUITE_P(Theme0, ThreeStarScripts, ::testing::Range(0, 25));
} // namespace
