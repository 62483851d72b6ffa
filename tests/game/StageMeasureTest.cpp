// The solver as a measuring tool, on stage 0-0 (one barrel on a floor): it finds the kept shot, and
// its window around that shot is the share of the 5 x 5 nearby shots that clear, counted here by
// playing each of them.

#include "engine/Resources.h"
#include "game/AutomationRunner.h"
#include "game/StageSolver.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
bool ClearsWithThreeStars(const std::string& script)
{
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = 0;
    options.stage = 0;
    options.script = commands.value_or(std::vector<ScriptCommand>{});
    const nlohmann::json report = AutomationRunner::Run(options, error);
    return error.empty() && report["result"] == "cleared" && report["stars"] == 3;
}
} // namespace

TEST(StageMeasure, TheSolverFindsTheKeptShotAndItsWindowCountsTheNearbyShotsThatClear)
{
    Resources::SetRoot({});
    std::string error;
    const StageSolver::Result solved = StageSolver::Solve(0, 0, 3, 1, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(solved.cleared);
    EXPECT_EQ(solved.stars, 3);
    const std::string kept = "shoot 33 1.00\n";
    EXPECT_EQ(solved.script, kept);
    auto file = Resources::LoadText("Data/Stage0Scripts/StageData0-0");
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find(kept), std::string::npos) << "the kept script of 0-0 is another shot";

    // By hand: angles 31..35, powers 0.96..1.04 held at the bar's full 1.00.
    int cleared = 0;
    for (int angle = 31; angle <= 35; ++angle)
    {
        for (int step = -2; step <= 2; ++step)
        {
            char line[48];
            std::snprintf(line, sizeof line, "shoot %d %.2f\n", angle, std::min(1.0, 1.0 + 0.02 * step));
            cleared += ClearsWithThreeStars(line) ? 1 : 0;
        }
    }
    const StageSolver::Window window = StageSolver::MeasureWindow(0, 0, kept, 0, 3);
    EXPECT_EQ(window.tried, 25);
    EXPECT_EQ(window.cleared, cleared);
    // The kept shot and its four one-step slips clear (the fairness rule); not every corner does.
    EXPECT_GE(window.cleared, 5);
    EXPECT_LT(window.cleared, 25);

    // A shot that dribbles off the muzzle has no window at all.
    EXPECT_EQ(StageSolver::MeasureWindow(0, 0, "shoot 0 0.10\n", 0, 3).cleared, 0);

    const StageSolver::StageMeasure m = StageSolver::Measure(0, 0, kept);
    EXPECT_EQ(m.ballsGiven, 3);
    EXPECT_EQ(m.keptShots, 1);
    EXPECT_TRUE(m.keptClears);
    EXPECT_EQ(m.fewestBalls, 1);
    EXPECT_DOUBLE_EQ(m.window, window.Share());
    EXPECT_EQ(m.singleTried, 19 * 8);
    // Some single shots clear this first stage, but far from most.
    EXPECT_GT(m.singleShare, 0.0);
    EXPECT_LT(m.singleShare, 0.5);
}
