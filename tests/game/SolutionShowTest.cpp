// After three failures of a stage the pause window offers its solution, played on the real main
// scene through the automation runner as a player's presses: the kept three-star script clears the
// stage by itself, then the stage restarts whole for the player, with no stars and no gold for the show.

#include "game/SolutionShow.h"

#include "../data/TempFolder.h"
#include "app/AutomationRunner.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Stage 0-0 gives three balls; three dribbles fail it, the continue is declined and it is retried.
std::string Failures(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
    {
        s += "shoot 0 0.10\nshoot 0 0.10\nshoot 0 0.10\ndecline\nretry\n";
    }
    return s;
}

nlohmann::json Play(const std::string& script)
{
    Resources::SetRoot({});
    TempFolder data;
    const std::filesystem::path previous = Storage::DataDir();
    Storage::SetDataDir(data.Path());
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = 0;
    options.stage = 0;
    options.script = commands.value_or(std::vector<ScriptCommand>{});
    nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(error.empty()) << error;
    Storage::SetDataDir(previous);
    return report;
}

bool Logged(const nlohmann::json& report, const std::string& text)
{
    const auto& log = report["log"];
    return std::any_of(log.begin(), log.end(),
                       [&](const nlohmann::json& line)
                       { return line.get<std::string>().find(text) != std::string::npos; });
}
} // namespace

TEST(SolutionShow, ThreeFailuresOfferTheSolutionWhichClearsThenGivesTheStageBackWithNothingWon)
{
    const std::string show = "wait 30\nclick PauseButton\nclick Solution\nwait 600\n";

    // Two failures: the pause window has no such button.
    const nlohmann::json early = Play(Failures(2) + show);
    EXPECT_FALSE(Logged(early, "showing the solution"));
    EXPECT_TRUE(Logged(early, "no UI part is registered as Solution"));

    const nlohmann::json shown = Play(Failures(3) + show);
    EXPECT_TRUE(Logged(shown, "showing the solution of stage 0-0"));
    EXPECT_TRUE(Logged(shown, "the solution cleared the stage; it restarts for the player"));
    EXPECT_EQ(shown["result"], "running");
    EXPECT_EQ(shown["screen"], "InGame");
    EXPECT_EQ(shown["stars"], 0);
    EXPECT_EQ(shown["gold"], early["gold"]);
    EXPECT_EQ(shown["targets_left"], 1);
    EXPECT_EQ(shown["balls_left"], 3);

    // The restarted stage is the player's: the kept shot of 0-0 wins its three stars.
    const nlohmann::json after = Play(Failures(3) + show + "shoot 33 1.00\n");
    EXPECT_EQ(after["result"], "cleared");
    EXPECT_EQ(after["stars"], 3);

    // Pausing during the show ends it at once; the stage restarts untouched.
    const nlohmann::json skipped = Play(Failures(3) + "wait 30\nclick PauseButton\nclick Solution\nwait 5\n"
                                                      "click PauseButton\nwait 120\n");
    EXPECT_TRUE(Logged(skipped, "showing the solution"));
    EXPECT_FALSE(Logged(skipped, "the solution cleared the stage"));
    EXPECT_EQ(skipped["result"], "running");
    EXPECT_EQ(skipped["balls_left"], 3);
    EXPECT_EQ(skipped["targets_left"], 1);
}

TEST(SolutionShow, KeptShotsAreReadFromTheStagesScriptAndAStageWithoutOneHasNone)
{
    Resources::SetRoot({});
    const auto shots = SolutionShow::KeptShots(0, 0);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].angle, 33.0f);
    EXPECT_FLOAT_EQ(shots[0].power, 1.0f);
    EXPECT_TRUE(SolutionShow::KeptShots(0, 99).empty());
}
