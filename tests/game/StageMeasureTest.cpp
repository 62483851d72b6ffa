// The solver as a measuring tool, on a small fixture stage (a low wall, one barrel behind it):
// it finds the fixture's kept shot, and the window it measures around that shot is the share of the
// 5 x 5 nearby shots that clear, counted here by playing each of them. The single-shot share is
// counted over its grid the same way.

#include "app/AutomationRunner.h"
#include "app/StageSolver.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
std::string Fixture(const char* name)
{
    auto text = Storage::ReadFile(std::string(TUMBLESHOT_TEST_DATA_DIR) + "/stages/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

// A single-shot script played on the fixture; true when it clears with at least `stars`.
bool Clears(const std::string& stageText, const std::string& script, int stars)
{
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.stageText = stageText;
    options.script = commands.value_or(std::vector<ScriptCommand>{});
    const nlohmann::json report = AutomationRunner::Run(options, error);
    return error.empty() && report["result"] == "cleared" && report["stars"] >= stars;
}

std::string ShotLine(int angle, double power)
{
    char line[48];
    std::snprintf(line, sizeof line, "shoot %d %.2f\n", angle, power);
    return line;
}
} // namespace

TEST(StageMeasure, TheSolverFindsTheFixturesKeptShotAndItsWindowCountsTheNearbyShotsThatClear)
{
    Resources::SetRoot({});
    const std::string stage = Fixture("SolverFixture.json");
    const std::string kept = Fixture("SolverFixture.txt");
    StageSolver::ScopedStageText use(stage);

    std::string error;
    const StageSolver::Result solved = StageSolver::Solve(0, 0, 3, 1, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(solved.cleared);
    EXPECT_EQ(solved.stars, 3);
    EXPECT_NE(kept.find(solved.script), std::string::npos) << "found " << solved.script;

    float keptAngle = 0.0f;
    float keptPower = 0.0f;
    ASSERT_EQ(std::sscanf(solved.script.c_str(), "shoot %f %f", &keptAngle, &keptPower), 2);
    // By hand: the 5 x 5 shots one and two degrees and 0.02 and 0.04 of power around it, held to
    // what the bar gives (at most 1.00).
    int cleared = 0;
    for (int a = -2; a <= 2; ++a)
    {
        for (int p = -2; p <= 2; ++p)
        {
            const double power = std::clamp(keptPower + 0.02 * p, 0.0, 1.0);
            cleared +=
                Clears(stage, ShotLine(std::clamp(static_cast<int>(keptAngle) + a, 0, 90), power), 3) ? 1 : 0;
        }
    }
    const StageSolver::Window window = StageSolver::MeasureWindow(0, 0, solved.script, 0, 3);
    EXPECT_EQ(window.tried, 25);
    EXPECT_EQ(window.cleared, cleared);
    // The kept shot and its four one-step slips clear (the fairness rule).
    EXPECT_GE(window.cleared, 5);

    // A shot that dribbles off the muzzle has no window at all.
    EXPECT_EQ(StageSolver::MeasureWindow(0, 0, "shoot 0 0.10\n", 0, 3).cleared, 0);

    // The single-shot share, counted over the report's grid: every 5 degrees, power 0.3 to 1.0.
    int singles = 0;
    int tried = 0;
    for (int angle = 0; angle <= 90; angle += 5)
    {
        for (int power = 30; power <= 100; power += 10)
        {
            ++tried;
            singles += Clears(stage, ShotLine(angle, power / 100.0), 1) ? 1 : 0;
        }
    }
    const StageSolver::StageMeasure m = StageSolver::Measure(0, 0, solved.script);
    EXPECT_EQ(m.ballsGiven, 3);
    EXPECT_EQ(m.keptShots, 1);
    EXPECT_TRUE(m.keptClears);
    EXPECT_EQ(m.fewestBalls, 1);
    EXPECT_DOUBLE_EQ(m.window, window.Share());
    EXPECT_EQ(m.singleTried, tried);
    EXPECT_DOUBLE_EQ(m.singleShare, static_cast<double>(singles) / tried);
    EXPECT_GT(singles, 0);
}

// The shipped first stage: the solver still finds the shot kept for it.
TEST(StageMeasure, TheSolverFindsTheKeptShotOfTheFirstStage)
{
    Resources::SetRoot({});
    std::string error;
    const StageSolver::Result solved = StageSolver::Solve(0, 0, 3, 1, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(solved.cleared);
    auto file = Resources::LoadText("Data/Stage0Scripts/StageData0-0");
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find(solved.script), std::string::npos) << "found " << solved.script;
}

// A stage no single shot clears: the search keeps the first shot that leaves the fewest targets and
// goes on from there (it found nothing once its first comparison never saw a shot as better).
TEST(StageMeasure, TheSolverBuildsATwoShotClearShotByShot)
{
    Resources::SetRoot({});
    std::string error;
    const StageSolver::Result solved = StageSolver::Solve(0, 3, 1, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(solved.cleared) << solved.script;
    EXPECT_EQ(std::count(solved.script.begin(), solved.script.end(), '\n'), 2) << solved.script;
}
