// Whole stages played through the automation runner: real content, the real input path.

#include "app/AutomationRunner.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/Template.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
nlohmann::json Play(const std::string& script, int stage = 0, uint64_t seed = 1,
                    const std::string& replayOut = "")
{
    Resources::SetRoot({});
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = stage < 0 ? -1 : 0; // a stage below 0: start on the theme map, as the window does
    options.stage = stage;
    options.seed = seed;
    options.script = *commands;
    options.replayOut = replayOut;
    nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(error.empty()) << error;
    return report;
}

constexpr const char* kHit = "shoot 60 0.95\n"; // lands on the barrel of stage 0-0
constexpr const char* kMiss = "shoot 0 0.1\n";  // dribbles off the muzzle

TEST(LaunchScenario, BreakingTheOnlyBarrelClearsWithStarsByBallsLeft)
{
    nlohmann::json first = Play(kHit);
    EXPECT_EQ(first["result"], "cleared");
    EXPECT_EQ(first["stars"], 3); // the first of three balls
    EXPECT_EQ(first["stage"], "0-0");

    nlohmann::json last = Play(std::string(kMiss) + kMiss + kHit);
    EXPECT_EQ(last["result"], "cleared");
    EXPECT_EQ(last["stars"], 1); // only the ball in flight was left
}

TEST(LaunchScenario, LastBallMissingGivesTheContinueOnceThenTheFailWindow)
{
    nlohmann::json waiting = Play(std::string(kMiss) + kMiss + kMiss);
    EXPECT_EQ(waiting["result"], "continue");
    EXPECT_EQ(waiting["balls_left"], 0);

    // A first start has no gold: the continue window's pay button opens the fail window, as it does
    // for a person.
    nlohmann::json broke = Play(std::string(kMiss) + kMiss + kMiss + "continue\n");
    EXPECT_EQ(broke["result"], "failed");
    EXPECT_EQ(broke["gold"], 0);

    // A clear and a retry earn the five gold a continue can spend.
    const std::string earn = std::string(kHit) + "retry\n" + kMiss + kMiss + kMiss + "continue\n";
    nlohmann::json failed = Play(earn + kMiss);
    EXPECT_EQ(failed["result"], "failed");
    EXPECT_EQ(failed["gold"], 4);

    nlohmann::json saved = Play(earn + kHit);
    EXPECT_EQ(saved["result"], "cleared");

    nlohmann::json declined = Play(std::string(kMiss) + kMiss + kMiss + "decline\n");
    EXPECT_EQ(declined["result"], "failed");
}

TEST(LaunchScenario, SameScriptAndSeedGiveTheSameReportAndAReplayPlaysItBack)
{
    const std::string script = std::string(kMiss) + "shoot 35 0.7\nshoot 58 0.9\n";
    const std::filesystem::path replay = Storage::DataDir() / "replay.txt";
    const std::string a = Play(script, 0, 7, replay.string()).dump();
    const std::string b = Play(script, 0, 7).dump();
    EXPECT_EQ(a, b);

    auto recorded = Storage::ReadFile(replay);
    ASSERT_TRUE(recorded.has_value());
    nlohmann::json again = Play(*recorded, 0, 7);
    nlohmann::json original = nlohmann::json::parse(a);
    EXPECT_EQ(again["result"], original["result"]);
    EXPECT_EQ(again["balls_left"], original["balls_left"]);
}

// No pointer at all: from the theme map through the stage screen and the first stage's tutorial to
// a clear, with the keys a person presses (the focus walks the menus, the arrows aim).
TEST(LaunchScenario, TheKeyboardAlonePlaysFromTheMapToAClearOfTheFirstStage)
{
    const std::string keys = "wait 120\n"
                             "key tab\nkey down\nkey return\nwait 90\n" // Jungle
                             "key return\nwait 120\n" // the focus came in on stage 1; its tutorial takes it
                             "key return\nwait 90\n"  // closed
                             "key shift+up 3\nkey return\n"           // 60 degrees
                             "key shift+up 4\nkey up 5\nkey return\n" // 95 % from the 50 % start
                             "wait 400\n";
    nlohmann::json report = Play(keys, -1);
    EXPECT_EQ(report["stage"], "0-0");
    EXPECT_EQ(report["result"], "cleared");
    EXPECT_EQ(report["stars"], 3);
}

// The same with a game controller's d-pad and buttons alone, and Back on the menus: Escape or the
// pad's east button takes the stage screen back to the map and closes the tutorial.
TEST(LaunchScenario, AControllerAlonePlaysAndBackGoesBack)
{
    const std::string pad = "wait 120\n"
                            "pad down\npad south\nwait 90\n" // the first press shows the focus, on Jungle
                            "pad south\nwait 120\n"
                            "pad east\nwait 90\n" // the tutorial closed by Back
                            "pad up 30\npad south\npad up 45\npad south\nwait 400\n";
    nlohmann::json played = Play(pad, -1);
    EXPECT_EQ(played["result"], "cleared");
    EXPECT_EQ(played["stars"], 3);

    nlohmann::json back = Play("wait 120\nkey tab\nkey down\nkey return\nwait 90\nkey escape\nwait 60\n", -1);
    EXPECT_EQ(back["screen"], "ThemaButton");
    EXPECT_EQ(back["stage"], "");
}

// Waits are capped when the script is read; the game's own waits (a shot waits for the launcher) are
// capped while it runs, so no script runs for ever.
TEST(LaunchScenario, ARunStopsAtTheMostFramesOneRunMayTake)
{
    Resources::SetRoot({});
    std::string error;
    auto commands = AutomationScript::Parse("wait 216000\nshoot 60 0.95\n", error);
    ASSERT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.stage = 0;
    options.script = *commands;
    const nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(error, "the run took the 216000 frames one run may take, and was stopped");
}

TEST(LaunchScenario, CommandLineRefusesBadInputWithAMessage)
{
    const std::string exe = TUMBLESHOT_EXE;
    const std::filesystem::path dir = Storage::DataDir();
    const std::filesystem::path bad = dir / "bad.txt";
    const std::filesystem::path good = dir / "good.txt";
    std::string text = "wait 3\nfly 4\n";
    Storage::WriteFileAtomic(bad, text);
    Storage::WriteFileAtomic(good, "wait 3\n");
    struct Case
    {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"--headless --stage 0-0 --script " + bad.string(), 2},
        {"--headless --stage 9-99 --script " + good.string(), 2},
        {"--headless --stage x --script " + good.string(), 2},
        {"--headless --language xx --script " + good.string(), 2},
        {"--headless --language th --script " + good.string(), 0},
        {"--headless --stage 0-0 --script " + good.string(), 0},
    };
    for (const Case& c : cases)
    {
        const std::string cmd = exe + " --data-dir " + dir.string() + " " + c.args + " > /dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.args;
    }
}
} // namespace
